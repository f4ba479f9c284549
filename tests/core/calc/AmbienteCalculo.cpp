/*
 * Implements the CalculoTeste fixture's helpers. ERP rows are written through banco as INSERT text
 * built by concatenation, with string fields quoted by Txt and numbers written bare. Product
 * choices and the calculation itself run on dm. The reading helpers turn a query's rows into
 * "|"-joined text, so a test can compare a whole table with one string. The constructor creates
 * the lasting working tables, passing tabelasTemporarias, before any test body runs.
 */
#include "core/calc/AmbienteCalculo.h"

#include "core/calc/TabelasTrabalho.h"

namespace calculo_teste {

namespace {
std::string Txt(const std::string& s) {
    return TdmTorvane::AspasSQL(s);
}
} // namespace

CalculoTeste::CalculoTeste() {
    tabelas::CriarTabelasPermanentes(dm, tabelasTemporarias);
}

void CalculoTeste::Estoque(int produto, int estoque) {
    banco.Executar("INSERT INTO estoque_minimo (produto_id, estoque) VALUES (" + std::to_string(produto) +
                   ", " + std::to_string(estoque) + ")");
}

void CalculoTeste::Movimento(const TMovimento& m) {
    banco.Executar(
        "INSERT INTO movment (filial_id, dafilial_id, produto_id, e_s, quanti_uni, data_hora, oper, apagado) "
        "VALUES (" +
        std::to_string(m.filial) + ", " + std::to_string(m.dafilial) + ", " + std::to_string(m.produto) +
        ", " + Txt(m.e_s) + ", " + std::to_string(m.quantidade) + ", " + Txt(m.dataHora) + ", " +
        std::to_string(m.oper) + ", " + Txt(m.apagado) + ")");
}

// num_nota is 1000 plus the id and chave is CHAVE followed by the id, so note 3 becomes 1003 and
// CHAVE3; the model is always 55.
void CalculoTeste::Nota(const TNota& n) {
    banco.Executar(
        "INSERT INTO nota_fiscal (filial_id, nota_fiscal_id, num_nota, modelo, chave, data_emissao, "
        "tipo_nota, fornece_id, filial_id_trans, apagado, cancelada) VALUES (" +
        std::to_string(n.filial) + ", " + std::to_string(n.id) + ", " + std::to_string(1000 + n.id) +
        ", \"55\", " + Txt("CHAVE" + std::to_string(n.id)) + ", " + Txt(n.dataEmissao) + ", " + Txt(n.tipo) +
        ", " + std::to_string(n.fornece) + ", " + std::to_string(n.filialTrans) + ", " + Txt(n.apagado) +
        ", " + Txt(n.cancelada) + ")");
}

// The money fields are spliced without quotes, so each must already be a SQL number such as 10.00.
void CalculoTeste::Item(const TItem& i) {
    banco.Executar(
        "INSERT INTO nota_fiscal_item (filial_id, nota_fiscal_id, nota_fiscal_item_id, produto_id, quant, "
        "valor_unit, valor_frete, valor_seguro, valor_outras, desc_val, st, base_calc_icms_sub, "
        "base_calc_icms_sub_ret, apagado) VALUES (" +
        std::to_string(i.filial) + ", " + std::to_string(i.nota) + ", " + std::to_string(i.item) + ", " +
        std::to_string(i.produto) + ", " + std::to_string(i.quantidade) + ", " + i.valorUnit + ", " +
        i.frete + ", " + i.seguro + ", " + i.outras + ", " + i.desconto + ", " + Txt(i.st) + ", " +
        i.baseSub + ", " + i.baseSubRet + ", " + Txt(i.apagado) + ")");
}

// Only the date, quantity, unit value and retained base vary. The note and its single item 1 keep
// every other default of TNota and TItem.
void CalculoTeste::Compra(int nota, const std::string& data, int produto, int quantidade,
                          const std::string& valorUnit, const std::string& baseRet) {
    TNota n{nota};
    n.dataEmissao = data;
    Nota(n);
    TItem i{nota, 1, produto};
    i.quantidade = quantidade;
    i.valorUnit = valorUnit;
    i.baseSubRet = baseRet;
    Item(i);
}

void CalculoTeste::Escolher(const std::vector<int>& produtos) {
    // REPLACE makes choosing the same product twice harmless; unlike the fixture rows, these go
    // through dm rather than banco.
    for (int p : produtos)
        dm.ExecutarSQL("REPLACE INTO temp_produtos (produto_id) VALUES (" + std::to_string(p) + ");");
}

// A new calculation object, for branch 2 unless told otherwise; its progress goes to the fixture's
// recorder.
TCalculoRessarcimento CalculoTeste::Calculo(const TData& data, int filialId) {
    return TCalculoRessarcimento(dm, filialId, data, progresso);
}

void CalculoTeste::CalcularTudo(const TData& data) {
    TCalculoRessarcimento c = Calculo(data);
    c.CalcularSaldoEstoque();
    c.SelecionarDocumentos();
    c.CalcularRessarcimento();
}

std::string CalculoTeste::Linhas(const std::string& sql) {
    auto q = dm.AbrirQuery(sql);
    std::string s;
    // Every field goes through AsString, and every row, the last included, ends in a newline, so
    // an empty result gives an empty string.
    for (int l = 0; l < q->QuantidadeRegistros(); ++l) {
        for (int c = 0; c < q->QuantidadeCampos(); ++c) {
            if (c > 0)
                s += "|";
            s += q->Valor(l, c).AsString();
        }
        s += "\n";
    }
    return s;
}

std::string CalculoTeste::Saldos() {
    return Linhas("SELECT produto_id, quantidade FROM temp_estoque ORDER BY produto_id");
}

// Within a product, the newest invoice comes first, and the higher id comes first on a tied date,
// the same order NotasDoProduto uses for the allocation.
std::string CalculoTeste::Documentos() {
    return Linhas("SELECT produto_id, nota_fiscal_id, quantidade_comprovada, vl_unit, vl_bc_icms_ret_unit "
                  "FROM temp_documentos ORDER BY produto_id, data_emissao DESC, nota_fiscal_id DESC");
}

std::string CalculoTeste::Apuracao() {
    return Linhas("SELECT produto_id, quantidade_estoque, quantidade_comprovada, vl_unit_medio, "
                  "vl_bc_icms_ret_medio, vl_item_total, vl_bc_icms_ret_total, vl_icms_ret_total, status, "
                  "status_tem_imposto FROM temp_apuracao ORDER BY produto_id");
}

} // namespace calculo_teste
