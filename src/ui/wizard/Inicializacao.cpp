#include "ui/wizard/Inicializacao.h"

#include "base/ArquivoIni.h"
#include "base/PastaPrograma.h"
#include "core/app/ConfigSistemaQOR.h"
#include "core/app/ConnectionInfo.h"
#include "core/app/DmTorvane.h"
#include "core/app/Filial.h"
#include "ui/common/Dialogos.h"
#include "ui/common/TextoQt.h"
#include "ui/wizard/FMain.h"

#include <QApplication>
#include <memory>

namespace {

// The retry question of the connection, as a box with the error icon.
class TPerguntaConexaoUI : public IPerguntaConexao {
public:
    bool TentarNovamente(const std::string& mensagem) override {
        return TDialogos::PerguntarErro(QStringLiteral("Erro"), Q(mensagem));
    }
};

} // namespace

int ExecutarAssistente(const std::function<void(TFMain&)>& aoAbrir) {
    TConnectionInfo info;
    std::unique_ptr<TdmTorvane> dm;
    try {
        // without its settings the program would try the local server as root with no database, and
        // say nothing of the file that is missing
        if (!ArquivoIniExiste(TPastaPrograma::Arquivo("connection.conf"))) {
            TDialogos::MostrarErro(
                QStringLiteral("O arquivo connection.conf não foi encontrado na pasta %1. Copie para essa "
                               "pasta o connection.conf da filial, que informa o "
                               "servidor e o banco de dados.")
                    .arg(QString::fromStdString(TPastaPrograma::Pasta())));
            return 1;
        }
        info = TConnectionInfo::LerPastaPrograma();
        if (const std::string falta = info.Incompleta(TPastaPrograma::Pasta()); !falta.empty()) {
            TDialogos::MostrarErro(Q(falta));
            return 1;
        }
        dm = std::make_unique<TdmTorvane>(info);
        TPerguntaConexaoUI pergunta;
        if (!dm->ConectarBanco(pergunta))
            return 1;
        // a branch that the database does not know would be calculated as if it existed
        const int filialId = TConfigSistemaQOR::ObterCodigoFilial();
        if (!filial::Ler(*dm, filialId)) {
            TDialogos::MostrarErro(Q(filial::MensagemInexistente(filialId, TPastaPrograma::Pasta())));
            return 1;
        }
    } catch (const std::exception& e) {
        TDialogos::MostrarErro(Q(e.what()));
        return 1;
    }

    TFMain janela(*dm);
    janela.show();
    if (aoAbrir)
        aoAbrir(janela);
    return QApplication::exec();
}
