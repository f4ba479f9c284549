#include "ui/common/Dialogos.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {
bool g_teste = false;
std::deque<bool> g_respostas;
std::deque<QString> g_arquivos;
std::vector<TDialogos::TRegistro> g_historico;

// A box of plain text, at least as wide as its caption: for a short message the window manager would
// otherwise cut the caption down to "Confi…ção..." (the allowance is for the title bar's icon and buttons)
void PrepararCaixa(QMessageBox& box) {
    // the messages carry paths, the server's errors and the ERP's texts, never markup
    box.setTextFormat(Qt::PlainText);
    auto* grade = qobject_cast<QGridLayout*>(box.layout());
    if (!grade)
        return;
    const int largura = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 140;
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grade->rowCount(),
                   0, 1, grade->columnCount());
}

QWidget* Janela() {
    return QApplication::activeWindow();
}

bool Resposta(bool padrao) {
    if (g_respostas.empty())
        return padrao;
    bool r = g_respostas.front();
    g_respostas.pop_front();
    return r;
}

QString RespostaArquivo() {
    if (g_arquivos.empty())
        return {};
    QString r = g_arquivos.front();
    g_arquivos.pop_front();
    return r;
}
} // namespace

QMessageBox* TDialogos::CriarCaixaConfirmar(const QString& mensagem, bool simPadrao, const QString& titulo) {
    auto* box = new QMessageBox(QMessageBox::Question, titulo, mensagem, QMessageBox::Yes | QMessageBox::No,
                                Janela());
    box->setObjectName("Confirmar");
    box->setWindowModality(Qt::ApplicationModal);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box->button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box->setDefaultButton(simPadrao ? QMessageBox::Yes : QMessageBox::No);
    PrepararCaixa(*box);
    return box;
}

bool TDialogos::Confirmar(const QString& mensagem, bool simPadrao, const QString& titulo) {
    if (g_teste) {
        g_historico.push_back({"confirmar", titulo, mensagem});
        return Resposta(simPadrao);
    }
    QMessageBox* box = CriarCaixaConfirmar(mensagem, simPadrao, titulo);
    int r = box->exec();
    delete box;
    return r == QMessageBox::Yes;
}

void TDialogos::Erro(const QString& titulo, const QString& mensagem) {
    if (g_teste) {
        g_historico.push_back({"erro", titulo, mensagem});
        return;
    }
    QMessageBox box(QMessageBox::Critical, titulo, mensagem, QMessageBox::Ok, Janela());
    box.setWindowModality(Qt::ApplicationModal);
    PrepararCaixa(box);
    box.exec();
}

void TDialogos::Informar(const QString& mensagem) {
    if (g_teste) {
        g_historico.push_back({"informar", QStringLiteral("Informação..."), mensagem});
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informação..."), mensagem, QMessageBox::Ok,
                    Janela());
    box.setWindowModality(Qt::ApplicationModal);
    PrepararCaixa(box);
    box.exec();
}

void TDialogos::MostrarErro(const QString& mensagem) {
    Erro(QStringLiteral("Erro..."), mensagem);
}

bool TDialogos::PerguntarErro(const QString& titulo, const QString& mensagem) {
    if (g_teste) {
        g_historico.push_back({"perguntar-erro", titulo, mensagem});
        return Resposta(false);
    }
    QMessageBox box(QMessageBox::Critical, titulo, mensagem, QMessageBox::Yes | QMessageBox::No, Janela());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box.setWindowModality(Qt::ApplicationModal);
    PrepararCaixa(box);
    return box.exec() == QMessageBox::Yes;
}

QString TDialogos::AbrirArquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                const QString& filtro) {
    if (g_teste) {
        g_historico.push_back({"arquivo", titulo, pasta});
        return RespostaArquivo();
    }
    return QFileDialog::getOpenFileName(pai, titulo, pasta, filtro);
}

QString TDialogos::SalvarArquivo(QWidget* pai, const QString& titulo, const QString& caminho,
                                 const QString& filtro, const QString& extensao) {
    QString escolhido;
    if (g_teste) {
        g_historico.push_back({"salvar", titulo, caminho});
        escolhido = RespostaArquivo();
    } else if (extensao.isEmpty()) {
        escolhido = QFileDialog::getSaveFileName(pai, titulo, caminho, filtro);
    } else {
        QFileDialog d(pai, titulo, QFileInfo(caminho).absolutePath(), filtro);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(extensao);
        d.selectFile(QFileInfo(caminho).fileName());
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            escolhido = d.selectedFiles().constFirst();
    }
    // a name that does not end in it ("apuração 22.02.2016", or from a chooser that does not add it)
    // gets it; the question before replacing was then about another name, and is asked again
    if (!escolhido.trimmed().isEmpty() && !extensao.isEmpty() &&
        !escolhido.endsWith("." + extensao, Qt::CaseInsensitive)) {
        escolhido += (escolhido.endsWith(u'.') ? QString() : QStringLiteral(".")) + extensao;
        if (QFileInfo::exists(escolhido) &&
            !Confirmar(QStringLiteral("O arquivo \"") + escolhido +
                           QStringLiteral("\" já existe. Deseja substituí-lo?"),
                       false, QStringLiteral("Confirmação...")))
            return QString();
    }
    return escolhido;
}

QString TDialogos::SelecionarDiretorio(QWidget* pai) {
    QString pasta;
    if (g_teste) {
        g_historico.push_back({"diretorio", QString(), QString()});
        pasta = RespostaArquivo();
    } else {
        pasta = QFileDialog::getExistingDirectory(pai, QString(), QString());
    }
    // blanks alone are no choice; a folder whose name ends in a blank is another folder than the one
    // without it, so the path is kept as chosen
    return pasta.trimmed().isEmpty() ? QString() : pasta;
}

void TDialogos::AtivarModoTeste() {
    g_teste = true;
}
bool TDialogos::ModoTeste() {
    return g_teste;
}
void TDialogos::Responder(bool r) {
    g_respostas.push_back(r);
}
void TDialogos::ResponderArquivo(const QString& c) {
    g_arquivos.push_back(c);
}
std::vector<TDialogos::TRegistro>& TDialogos::Historico() {
    return g_historico;
}
void TDialogos::Limpar() {
    g_historico.clear();
    g_respostas.clear();
    g_arquivos.clear();
}
