#include "ui/common/OrdemGrade.h"

#include "core/app/Query.h"
#include "ui/common/Grade.h"
#include "ui/common/TextoQt.h"

#include <QScrollBar>

void OrdenarGrade(TGrade& grade, int coluna, TOrdemGrade& ordem) {
    const auto& colunas = grade.Modelo()->Colunas();
    if (coluna < 0 || coluna >= static_cast<int>(colunas.size()))
        return;
    const QString nome = colunas[static_cast<size_t>(coluna)].nome;
    std::string campo;
    if (nome == QLatin1String("img"))
        campo = "status";
    else if (nome == QLatin1String("img2"))
        campo = "status_tem_imposto";
    else
        campo = S(colunas[static_cast<size_t>(coluna)].campo.isEmpty()
                      ? nome
                      : colunas[static_cast<size_t>(coluna)].campo);

    TQuery* q = grade.Query();
    if (!q || !q->Ativa() || q->Vazia())
        return;
    grade.Cabecalho()->PintarTodos(Qt::white);
    grade.Cabecalho()->DefinirCorTitulo(coluna, QColor(255, 255, 0));

    ordem.Campo = campo;
    std::string direcao;
    if (ordem.UltimoCampo != campo) {
        ordem.UltimoCampo = campo;
        direcao = "asc";
    } else {
        ordem.UltimoCampo.clear();
        direcao = "desc";
    }
    ordem.Direcao = direcao;
    // the same rows in another order: the view stays on the columns it showed (the window is narrower
    // than the columns, and the one just sorted would scroll out of sight), with the cursor in that one
    const int rolagem = grade.horizontalScrollBar()->value();
    q->Ordenar(campo, direcao);
    q->Primeiro();
    grade.SeguirCursor(coluna);
    grade.horizontalScrollBar()->setValue(rolagem);
}
