/*
 * Runs each EFD staging DAO's Gravar against a real test database and reads the rows back. The
 * fixture builds a fresh database through TBancoTeste and, before each test, creates the temporary
 * staging tables on the data module's own connection. Because a MariaDB temporary table exists
 * only for the session that made it, every write and read goes through dm. The tests check that
 * hostile texts come back byte for byte, how each table's keys treat repeated rows, that amounts
 * are stored rounded, and that database errors reach the caller as EErroBanco.
 */
#include "base/Erros.h"
#include "core/sped/ApuracaoE110Dao.h"
#include "core/sped/ApuracaoE111Dao.h"
#include "core/sped/ApuracaoE116Dao.h"
#include "core/sped/ProdutoConversaoEFDDao.h"
#include "core/sped/ProdutoEFDDao.h"
#include "core/sped/UnidadeEFDDao.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using banco_teste::TBancoTeste;

namespace {

// Parses an amount from its written text, as in the statement tests.
TDinheiro Reais(const char* v) {
    return TDinheiro::Ler(v);
}

// The staging tables as the SPED update creates them on the working connection.
const char* const kTabelas[] = {
    "CREATE TEMPORARY TABLE tempefd_produtos (produto_id INT(11) NOT NULL, cod_item VARCHAR(60) NOT NULL, "
    "descr_item VARCHAR(255) DEFAULT NULL, cod_barras VARCHAR(14) DEFAULT NULL, unid_inv VARCHAR(6) DEFAULT "
    "NULL, tipo_item CHAR(2) DEFAULT NULL, cod_ncm CHAR(8) DEFAULT NULL, cod_gen CHAR(2) DEFAULT NULL, "
    "aliq_icms DECIMAL(14,2) NOT NULL DEFAULT 0, CONSTRAINT PRIMARY KEY (produto_id), UNIQUE (cod_item))",
    "CREATE TEMPORARY TABLE tempefd_produtos_conversao (produto_id INT(11) NOT NULL, unid_conv VARCHAR(6) "
    "DEFAULT NULL, fat_conv INT(11) NOT NULL DEFAULT 0, CONSTRAINT PRIMARY KEY (produto_id, unid_conv, "
    "fat_conv))",
    "CREATE TEMPORARY TABLE tempefd_unidades (unid VARCHAR(6) DEFAULT NULL, descr VARCHAR(255) DEFAULT NULL)",
    "CREATE TEMPORARY TABLE tempefd_apurE110 (id TINYINT NOT NULL DEFAULT 1, vl_tot_debitos DECIMAL(14,2) "
    "NOT "
    "NULL DEFAULT \"0.00\", vl_aj_debitos DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", vl_tot_aj_debitos "
    "DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", vl_estornos_cred DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", "
    "vl_tot_creditos DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", vl_aj_creditos DECIMAL(14,2) NOT NULL DEFAULT "
    "\"0.00\", vl_tot_aj_creditos DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", vl_estornos_deb DECIMAL(14,2) NOT "
    "NULL DEFAULT \"0.00\", vl_sld_credor_ant DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", vl_sld_apurado "
    "DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", vl_tot_ded DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", "
    "vl_icms_recolher DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", vl_sld_credor_transportar DECIMAL(14,2) NOT "
    "NULL DEFAULT \"0.00\", deb_esp DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", CONSTRAINT PRIMARY KEY (id))",
    "CREATE TEMPORARY TABLE tempefd_apurE111 (id TINYINT NOT NULL DEFAULT 1, cod_aj_apur VARCHAR(8) DEFAULT "
    "NULL, descr_compl_aj VARCHAR(255) DEFAULT NULL, vl_aj_apur DECIMAL(14,2) NOT NULL DEFAULT \"0.00\", "
    "tipo "
    "INT(11) NOT NULL DEFAULT 1, KEY (id))",
    "CREATE TEMPORARY TABLE tempefd_apurE116 (id TINYINT NOT NULL DEFAULT 1, cod_or CHAR(3) DEFAULT NULL, "
    "vl_or DECIMAL(14,2) NOT NULL DEFAULT 0.00, dt_vcto VARCHAR(8) DEFAULT NULL, cod_rec VARCHAR(255) "
    "DEFAULT "
    "NULL, num_proc VARCHAR(15) DEFAULT NULL, ind_proc CHAR(1) DEFAULT NULL, proc VARCHAR(255) DEFAULT NULL, "
    "txt_compl VARCHAR(255) DEFAULT NULL, mes_ref VARCHAR(6) DEFAULT NULL, KEY (id))",
};

// Each test gets its own TBancoTeste, so a new database and a new connection; nothing carries over
// between tests.
class GravacaoEFDDaoTest : public ::testing::Test {
protected:
    TBancoTeste banco;
    // Members are built in declaration order, so banco exists before this reference binds to its
    // data module.
    TdmTorvane& dm = banco.dm();

    // Temporary tables vanish with the session, so they are created on dm's connection for each
    // test.
    void SetUp() override {
        for (const char* t : kTabelas)
            dm.ExecutarSQL(t);
    }
    // Counts through the same connection, so the temporary tables are visible.
    int64_t Contar(const std::string& tabela) {
        return dm.ObterValor("SELECT COUNT(*) FROM " + tabela, -1).AsInteger();
    }
};

// A text with a quote, a backslash, an attempt to end the statement and Latin-1 bytes
const std::string kHostil = "A\"B\\C\"); DELETE FROM tempefd_unidades; -- \xC7\xC3O\\";

} // namespace

// tempefd_unidades has no key, while tempefd_produtos_conversao has a primary key over produto_id,
// unid_conv and fat_conv.
TEST_F(GravacaoEFDDaoTest, UnidadeEConversao) {
    TUnidadeEFDDao::Gravar(dm, {"UN", "UNIDADE"});
    TUnidadeEFDDao::Gravar(dm, {"C\"\\", kHostil});
    TUnidadeEFDDao::Gravar(dm, {"UN", "UNIDADE"}); // no key: the same unit twice is kept
    EXPECT_EQ(Contar("tempefd_unidades"), 3);
    // Filtering out the two UN rows leaves only the hostile one.
    auto q = dm.AbrirQuery("SELECT unid, descr FROM tempefd_unidades WHERE unid <> \"UN\"");
    ASSERT_EQ(q->QuantidadeRegistros(), 1);
    // The unit code itself holds a quote and a backslash, so the escaping must cover short columns
    // too.
    EXPECT_EQ(q->Valor("unid").AsString(), "C\"\\");
    EXPECT_EQ(q->Valor("descr").AsString(), kHostil);

    // Two conversions of the same product with different units are distinct keys.
    TProdutoConversaoEFDDao::Gravar(dm, {1203, "CX", 12});
    TProdutoConversaoEFDDao::Gravar(dm, {1203, "FD", 24});
    EXPECT_EQ(dm.ObterValor("SELECT fat_conv FROM tempefd_produtos_conversao WHERE unid_conv = \"FD\"", 0)
                  .AsInteger(),
              24);
    // a repeated conversion breaks the key, and the error reaches the caller
    EXPECT_THROW(TProdutoConversaoEFDDao::Gravar(dm, {1203, "CX", 12}), EErroBanco);
    // The failed insert left the two earlier rows untouched.
    EXPECT_EQ(Contar("tempefd_produtos_conversao"), 2);
}

// tempefd_produtos has produto_id as its primary key and cod_item as unique, so REPLACE turns a
// second write of the same item into a delete plus an insert.
TEST_F(GravacaoEFDDaoTest, ProdutoSubstituiEPropagaErros) {
    TProdutoEFDDao::Gravar(
        dm, {1203, "1203", kHostil, "7891000100103", "UN", "00", "30049099", "30", Reais("18")});
    // Every column is read back, showing each value landed in its own column despite the hostile
    // description.
    auto q = dm.AbrirQuery("SELECT * FROM tempefd_produtos");
    ASSERT_EQ(q->QuantidadeRegistros(), 1);
    EXPECT_EQ(q->Valor("produto_id").AsInteger(), 1203);
    EXPECT_EQ(q->Valor("cod_item").AsString(), "1203");
    EXPECT_EQ(q->Valor("descr_item").AsString(), kHostil);
    EXPECT_EQ(q->Valor("cod_barras").AsString(), "7891000100103");
    EXPECT_EQ(q->Valor("unid_inv").AsString(), "UN");
    EXPECT_EQ(q->Valor("tipo_item").AsString(), "00");
    EXPECT_EQ(q->Valor("cod_ncm").AsString(), "30049099");
    EXPECT_EQ(q->Valor("cod_gen").AsString(), "30");
    EXPECT_EQ(q->Valor("aliq_icms").AsDinheiro(), Reais("18"));

    // the same item again replaces its row
    TProdutoEFDDao::Gravar(dm, {1203, "1203", "DIPIRONA", "", "UN", "00", "30049099", "30", Reais("12")});
    // Only one row remains, and it holds the new values.
    EXPECT_EQ(Contar("tempefd_produtos"), 1);
    EXPECT_EQ(dm.ObterValor("SELECT descr_item FROM tempefd_produtos", "").AsString(), "DIPIRONA");

    // a failure is not swallowed: the item would otherwise be missing from the rewritten file
    dm.ExecutarSQL("DROP TEMPORARY TABLE tempefd_produtos");
    EXPECT_THROW(TProdutoEFDDao::Gravar(dm, {7, "7", "X", "", "UN", "00", "", "", {}}), EErroBanco);
}

// tempefd_apurE110 has id, defaulting to 1, as its primary key, so it holds one row; a second
// insert would break that key.
TEST_F(GravacaoEFDDaoTest, Apuracao) {
    TApuracaoE110 e110;
    e110.vl_tot_debitos = Reais("1000");
    e110.vl_sld_apurado = Reais("-3.2");
    // Three decimals on purpose: the statement rounds to two places, so the stored value is 14.51.
    e110.deb_esp = Reais("14.505");
    TApuracaoE110Dao::Gravar(dm, e110);
    auto q = dm.AbrirQuery("SELECT * FROM tempefd_apurE110");
    ASSERT_EQ(q->QuantidadeRegistros(), 1);
    EXPECT_EQ(q->Valor("vl_tot_debitos").AsDinheiro(), Reais("1000"));
    EXPECT_EQ(q->Valor("vl_sld_apurado").AsDinheiro(), Reais("-3.2"));
    EXPECT_EQ(q->Valor("deb_esp").AsDinheiro(), Reais("14.51"));
    // Unset amounts are stored as zero, equal to a default-built TDinheiro.
    EXPECT_EQ(q->Valor("vl_tot_ded").AsDinheiro(), TDinheiro());

    // tempefd_apurE111 has only a plain KEY on id, so several rows with id 1 can coexist.
    TApuracaoE111Dao::Gravar(dm, {"SP020799", kHostil, Reais("150.25"), 1});
    TApuracaoE111Dao::Gravar(dm, {"SP029999", "RESSARCIMENTO", Reais("99.99"), 2});
    // Ordering by tipo puts the hostile row (tipo 1) at index 0.
    auto e111 = dm.AbrirQuery("SELECT cod_aj_apur, descr_compl_aj, vl_aj_apur, tipo FROM tempefd_apurE111 "
                              "ORDER BY tipo");
    ASSERT_EQ(e111->QuantidadeRegistros(), 2);
    EXPECT_EQ(e111->Valor(0, "descr_compl_aj").AsString(), kHostil);
    EXPECT_EQ(e111->Valor(0, "vl_aj_apur").AsDinheiro(), Reais("150.25"));
    EXPECT_EQ(e111->Valor(1, "cod_aj_apur").AsString(), "SP029999");
    EXPECT_EQ(e111->Valor(1, "tipo").AsInteger(), 2);

    // The hostile text goes into proc, with empty texts on either side of it.
    TApuracaoE116Dao::Gravar(dm,
                             {"000", Reais("1234.56"), "09012016", "046-2", "", "", kHostil, "", "122015"});
    auto e116 = dm.AbrirQuery("SELECT * FROM tempefd_apurE116");
    ASSERT_EQ(e116->QuantidadeRegistros(), 1);
    EXPECT_EQ(e116->Valor("cod_or").AsString(), "000");
    EXPECT_EQ(e116->Valor("vl_or").AsDinheiro(), Reais("1234.56"));
    EXPECT_EQ(e116->Valor("dt_vcto").AsString(), "09012016");
    EXPECT_EQ(e116->Valor("proc").AsString(), kHostil);
    EXPECT_EQ(e116->Valor("mes_ref").AsString(), "122015");
}
