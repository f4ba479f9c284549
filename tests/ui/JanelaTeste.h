#pragma once

#include "base/Relogio.h"
#include "support/BancoTeste.h"
#include "ui/common/Dialogos.h"
#include "ui/wizard/FMain.h"

#include "base/Erros.h"
#include "ui/common/Imagens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A branch of the general regime, two products and an entry invoice of ten units of the first with
// retained ICMS (a reimbursement of 7,20 on 22/02/2016)
inline constexpr const char* kLojaComNotaDeEntrada =
    "INSERT INTO filial (filial_id, nome, cgc, cod_regime_tribut) VALUES "
    "(2, 'LOJA', '12.345.678/0002-95', 'LP');"
    "INSERT INTO fornece (fornece_id, nome, cgc, ie) VALUES "
    "(1, 'DISTRIBUIDORA', '11.111.111/0001-11', '111');"
    "INSERT INTO produto (produto_id, descricao) VALUES (1, 'PRODUTO UM'), (2, 'PRODUTO DOIS');"
    "INSERT INTO estoque_minimo (produto_id, estoque) VALUES (1, 10), (2, 4);"
    "INSERT INTO nota_fiscal (filial_id, nota_fiscal_id, num_nota, data_emissao, tipo_nota, fornece_id) "
    "VALUES (2, 1, 100, '2016-02-10', 'E', 1);"
    "INSERT INTO nota_fiscal_item (filial_id, nota_fiscal_id, nota_fiscal_item_id, produto_id, quant, "
    "valor_unit, st, base_calc_icms_sub_ret) VALUES (2, 1, 1, 1, 10, 10.00, '060', 120.00);";

// A wizard window over a fresh test database, with message boxes answered by the test.
class JanelaTeste : public ::testing::Test {
protected:
    explicit JanelaTeste(int filialId = 2) : banco(filialId) {}

    void SetUp() override {
        TDialogos::AtivarModoTeste();
        TDialogos::Limpar();
    }
    void TearDown() override {
        main.reset();
        TDialogos::Limpar();
        TRelogio::Liberar();
    }
    // Creates and shows the window (after the fixture's rows are in place)
    TFMain& Abrir() {
        main = std::make_unique<TFMain>(banco.dm());
        main->show();
        QApplication::processEvents();
        return *main;
    }
    void Avancar() {
        main->btAvancar->click();
        QApplication::processEvents();
    }
    void Voltar() {
        main->btVoltar->click();
        QApplication::processEvents();
    }
    // The focus on Avançar of the active window, as after the click that starts a long operation
    void FocoEmAvancar() {
        main->activateWindow();
        main->btAvancar->setFocus();
        QApplication::processEvents();
    }
    // Types the text key by key into the widget, accented letters included
    static void Digitar(QWidget* w, const QString& texto) {
        for (QChar c : texto) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    long long Contar(const std::string& sql) { return banco.dm().ObterValor(sql, -1).AsInteger(); }
    // Texts of the message boxes shown since the last call
    std::vector<TDialogos::TRegistro> Mensagens() {
        auto h = TDialogos::Historico();
        TDialogos::Historico().clear();
        return h;
    }

    banco_teste::TBancoTeste banco;
    std::unique_ptr<TFMain> main;
};
