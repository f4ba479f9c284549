#include "ui/wizard/PaginaAjustarSPED.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Texto.h"
#include "core/sped/AtualizacaoSPED.h"
#include "ui/common/Dialogos.h"
#include "ui/common/Imagens.h"
#include "ui/common/TextoQt.h"
#include "ui/wizard/ExibicaoEtapas.h"
#include "ui/wizard/SessaoAssistente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace {
const char* const kTextos[] = {"Carregando arquivo de SPED",        "Atualizando registros de produto",
                               "Atualizando registros de unidades", "Atualizando apuração",
                               "Gerando inventário de restituição", "Gerando arquivo de SPED atualizado",
                               "Salvando arquivo de SPED"};
} // namespace

TPaginaAjustarSPED::TPaginaAjustarSPED(TSessaoAssistente& sessao) : TPagina(sessao, "tabAjustarSPED") {
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(40, 30, 40, 30);
    lay->setHorizontalSpacing(10);
    lay->setVerticalSpacing(6);

    RxGIFSped = new TAnimacao(this, 16);
    RxGIFSped->setObjectName("RxGIFSped");
    lbAguardeSPED = new QLabel(QStringLiteral("Por favor, aguarde..."), this);
    lbAguardeSPED->setObjectName("lbAguardeSPED");
    QFont f = lbAguardeSPED->font();
    f.setBold(true);
    f.setPixelSize(12);
    lbAguardeSPED->setFont(f);
    lay->addWidget(RxGIFSped, 0, 0, Qt::AlignCenter);
    lay->addWidget(lbAguardeSPED, 0, 1);

    struct {
        QLabel** img;
        QLabel** lb;
        const char* nome;
    } etapas[] = {
        {&imgCheckCarregar, &lbCheckCarregar, "Carregar"},
        {&imgCheckProdutos, &lbCheckProdutos, "Produtos"},
        {&imgCheckUnidades, &lbCheckUnidades, "Unidades"},
        {&imgCheckApuracao, &lbCheckApuracao, "Apuracao"},
        {&imgCheckInventario, &lbCheckInventario, "Inventario"},
        {&imgCheckGerar, &lbCheckGerar, "Gerar"},
        {&imgCheckSalvar, &lbCheckSalvar, "Salvar"},
    };
    int linha = 1;
    for (auto& e : etapas) {
        *e.img = new QLabel(this);
        (*e.img)->setObjectName(QStringLiteral("imgCheck") + QLatin1String(e.nome));
        (*e.img)->setPixmap(imagens::Check(24));
        (*e.img)->setFixedSize(24, 24);
        *e.lb = new QLabel(QString::fromUtf8(kTextos[linha - 1]), this);
        (*e.lb)->setObjectName(QStringLiteral("lbCheck") + QLatin1String(e.nome));
        lay->setRowMinimumHeight(linha, 30);
        lay->addWidget(*e.img, linha, 0, Qt::AlignCenter);
        lay->addWidget(*e.lb, linha, 1);
        ++linha;
    }
    // the error image stands where the save step's check mark would
    imgErrorSalvar = new QLabel(this);
    imgErrorSalvar->setObjectName("imgErrorSalvar");
    imgErrorSalvar->setPixmap(imagens::Erro(24));
    imgErrorSalvar->setFixedSize(24, 24);
    lay->addWidget(imgErrorSalvar, linha - 1, 0, Qt::AlignCenter);

    lbCaminhoSPEDFinal = new QLabel(QStringLiteral("Arquivo atualizado foi salvo em ..."), this);
    lbCaminhoSPEDFinal->setObjectName("lbCaminhoSPEDFinal");
    lbCaminhoSPEDFinal->setTextFormat(Qt::PlainText);
    lbCaminhoSPEDFinal->setWordWrap(true);
    lbCaminhoSPEDFinal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont fc = lbCaminhoSPEDFinal->font();
    fc.setBold(true);
    lbCaminhoSPEDFinal->setFont(fc);
    lay->addWidget(lbCaminhoSPEDFinal, linha + 1, 0, 1, 2);
    lay->setColumnStretch(1, 1);
    lay->setRowStretch(linha + 2, 1);
    ReiniciarEtapasSPED();
}

TPaginaAjustarSPED::~TPaginaAjustarSPED() = default;

void TPaginaAjustarSPED::ReiniciarEtapasSPED() {
    RxGIFSped->setVisible(true);
    lbAguardeSPED->setVisible(true);
    QLabel* labels[] = {lbCheckCarregar,   lbCheckProdutos, lbCheckUnidades, lbCheckApuracao,
                        lbCheckInventario, lbCheckGerar,    lbCheckSalvar};
    for (int i = 0; i < 7; ++i) {
        labels[i]->setText(QString::fromUtf8(kTextos[i]));
        labels[i]->setVisible(i == 0);
    }
    lbCaminhoSPEDFinal->setVisible(false);
    for (QLabel* i : {imgCheckCarregar, imgCheckProdutos, imgCheckUnidades, imgCheckApuracao,
                      imgCheckInventario, imgCheckGerar, imgCheckSalvar, imgErrorSalvar})
        i->setVisible(false);
}

void TPaginaAjustarSPED::tabAjustarSPEDShow() {
    RxGIFSped->Iniciar();
    m_concluido = false;
    struct TAoFinal {
        TPaginaAjustarSPED* p;
        ~TAoFinal() {
            p->RxGIFSped->Parar();
            p->RxGIFSped->setVisible(false);
            p->lbAguardeSPED->setVisible(false);
            if (!p->m_concluido) {
                // the error box goes away; the page still tells that the file was not updated
                p->lbCaminhoSPEDFinal->setText(QStringLiteral(
                    "O arquivo de SPED não foi atualizado e nada foi salvo. Volte para tentar de "
                    "novo ou avance para os relatórios."));
                p->lbCaminhoSPEDFinal->setVisible(true);
            }
        }
    };
    {
        TOcupacao ocupada(*this);
        TAoFinal final{this};
        TExibicaoEtapas& e = m_sessao.Etapas();
        m_atualizacao = std::make_unique<TAtualizacaoSPED>(
            m_sessao.dm(), m_sessao.FilialId, m_sessao.DataInventario, e, m_sessao.TabelasTemporarias);
        TAtualizacaoSPED& a = *m_atualizacao;

        e.IniciarEtapa(lbCheckCarregar);
        const std::string arquivo = QFile::encodeName(m_sessao.ArquivoSPED).toStdString();
        a.CarregarArquivoSPED(arquivo);
        // the contents were checked against the branch, and their earlier claims shown, when the file was
        // chosen: other contents loaded now (another branch's file put in its place, one updated
        // meanwhile) are not the file accepted. The same contents touched or copied again are.
        if (!m_sessao.ImpressaoArquivoSPED.empty() && a.ImpressaoDoArquivo() != m_sessao.ImpressaoArquivoSPED)
            throw EErroSistema(texto::W("O arquivo de SPED foi alterado depois de escolhido (") +
                               texto::Utf8ParaCp1252(arquivo) +
                               texto::W("). Volte e escolha-o de novo, para que seja conferido outra vez."));
        e.ConcluirEtapa(QStringLiteral("Arquivo de SPED carregado"), lbCheckCarregar, imgCheckCarregar);

        e.IniciarEtapa(lbCheckProdutos);
        a.AtualizarProdutosSPED();
        e.ConcluirEtapa(QStringLiteral("Registros de produtos atualizados"), lbCheckProdutos,
                        imgCheckProdutos);

        e.IniciarEtapa(lbCheckUnidades);
        a.AtualizarUnidadesSPED();
        e.ConcluirEtapa(QStringLiteral("Registros de unidades atualizados"), lbCheckUnidades,
                        imgCheckUnidades);

        e.IniciarEtapa(lbCheckApuracao);
        a.AtualizarApuracaoSPED();
        e.ConcluirEtapa(QStringLiteral("Apuração de imposto atualizada"), lbCheckApuracao, imgCheckApuracao);

        e.IniciarEtapa(lbCheckInventario);
        a.GerarInventarioRestituicao();
        e.ConcluirEtapa(QStringLiteral("Inventário gerado"), lbCheckInventario, imgCheckInventario);

        e.IniciarEtapa(lbCheckGerar);
        a.GerarArquivoSPED();
        e.ConcluirEtapa(QStringLiteral("Arquivo de SPED atualizado"), lbCheckGerar, imgCheckGerar);

        e.IniciarEtapa(lbCheckSalvar);
        if (SalvarArquivoSPED())
            e.ConcluirEtapa(QStringLiteral("Arquivo de SPED salvo"), lbCheckSalvar, imgCheckSalvar);
        else
            e.ConcluirEtapa(QStringLiteral("A operação para salvar foi cancelada"), lbCheckSalvar,
                            imgErrorSalvar);
        m_concluido = true;
    }
    emit FocarAvancar();
}

bool TPaginaAjustarSPED::SalvarArquivoSPED() {
    TExibicaoEtapas& e = m_sessao.Etapas();
    e.DefinirProgresso(-1);
    e.AtualizarTela();
    TAtualizacaoSPED& a = *m_atualizacao;
    // the folder ends with its separator: the name goes right after it. Without a last file, or with
    // one in a folder this computer does not have (recorded on another one), the name is proposed in
    // the folder of the file being updated.
    QString pasta = Q(a.PastaUltimoArquivo());
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QFileInfo(m_sessao.ArquivoSPED).absolutePath() + u'/';
    e.AtualizarTela();
    QString nome = QString::fromStdString(a.NomeProposto());
    e.AtualizarTela();
    // the file chosen may already bear the standard name (the ERP's own file, in its folder): the save
    // would be refused over it, so another name is proposed beside it
    if (MesmoArquivo(QFile::encodeName(pasta + nome).toStdString(),
                     QFile::encodeName(m_sessao.ArquivoSPED).toStdString())) {
        const QFileInfo padrao(nome);
        nome = padrao.completeBaseName() + QStringLiteral("_ressarcimento.") + padrao.suffix();
    }
    QString destino = pasta + nome;
    // a destination that cannot be written (the original file itself, a read-only file, a folder
    // without permission, a full disk) is told and the dialog opens again: the updated file is kept
    // until it is saved or the user gives up, instead of being made again from the start
    for (;;) {
        destino =
            TDialogos::SalvarArquivo(window(), QStringLiteral("Salvar EFD"), destino,
                                     QStringLiteral("Documentos de texto (*.txt);;Todos os arquivos (*.*)"));
        if (destino.isEmpty())
            return false;
        try {
            a.SalvarArquivoSPED(QFile::encodeName(destino).toStdString());
            break;
        } catch (const EGravadoSemConfirmacao& aviso) {
            // the file is there: saved, with the warning
            TDialogos::MostrarErro(Q(aviso.what()));
            break;
        } catch (const EErroSistema& erro) {
            TDialogos::MostrarErro(Q(erro.what()));
        }
    }
    lbCaminhoSPEDFinal->setText(QStringLiteral("O arquivo foi salvo em ") +
                                QDir::toNativeSeparators(destino));
    lbCaminhoSPEDFinal->setVisible(true);
    e.AtualizarTela();
    return true;
}
