/*
 * Keeps a TAplicacao alive while ExecutarAssistente runs, and returns its result.
 */
#include "ui/common/ErroGeral.h"
#include "ui/wizard/Inicializacao.h"

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    return ExecutarAssistente();
}
