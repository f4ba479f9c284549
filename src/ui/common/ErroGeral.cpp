/*
 * Catches exceptions thrown by a handler body (Proteger) or by any event Qt delivers
 * (TAplicacao::notify) and shows their text in an error box whose caption is the executable's
 * name. TAplicacao also sets the application's font and the pt_BR locale, together with Qt's own
 * translations, when it is built.
 */
#include "ui/common/ErroGeral.h"

#include "ui/common/Dialogos.h"
#include "ui/common/TextoQt.h"

#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace erro_geral {

QString TextoErro(const QString& mensagem) {
    QString t = mensagem;
    // The code comparison leaves a text ending in '.' alone, and also one ending in '!' or ')',
    // whose codes lie below the period's. So "Falha ao abrir" becomes "Falha ao abrir.", while
    // "Erro!" stays as it is.
    if (!t.isEmpty() && t.back().unicode() > u'.')
        t += u'.';
    return t;
}

QString TituloPrograma() {
    QString exe = QCoreApplication::applicationFilePath();
    QString nome = QFileInfo(exe).completeBaseName();
    // This fallback is used when the executable's path yields no base name.
    return nome.isEmpty() ? QStringLiteral("ressarcimento-st") : nome;
}

void Mostrar(const QString& mensagem) {
    TDialogos::Erro(TituloPrograma(), TextoErro(mensagem));
}

void Mostrar(const std::exception& e) {
    Mostrar(Q(e.what()));
}

bool Proteger(const std::function<void()>& corpo) {
    try {
        corpo();
        return true;
    } catch (const std::exception& e) {
        Mostrar(e);
    } catch (...) {
        Mostrar(QStringLiteral("Erro desconhecido"));
    }
    return false;
}

} // namespace erro_geral

void TAplicacao::AplicarAparencia() {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    QApplication::setFont(fonte);
}

void TAplicacao::AplicarLocalidade() {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    // Qt's own texts; without the translation installed they stay in English
    static QTranslator traducao;
    // isEmpty stays true until a load succeeds, so a later call neither loads nor installs the
    // translator a second time. The translator is static so that it outlives this call while it is
    // installed.
    if (traducao.isEmpty() &&
        traducao.load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traducao);
}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        erro_geral::Mostrar(e);
    } catch (...) {
        erro_geral::Mostrar(QStringLiteral("Erro desconhecido"));
    }
    // An event whose handler threw counts as not handled. The error has been shown and the event
    // loop goes on.
    return false;
}
