#include "core/sped/AtualizacaoSPED.h"

#include "base/Erros.h"
#include "base/GravadorAtomico.h"
#include "base/Progresso.h"
#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "base/Texto.h"
#include "base/sped/ApuracaoE110Helper.h"
#include "base/sped/ApuracaoE111Helper.h"
#include "base/sped/ApuracaoE116Helper.h"
#include "base/sped/ArquivoEFDBuilder.h"
#include "base/sped/ArquivoEFDValidator.h"
#include "base/sped/FechamentoEFD.h"
#include "base/sped/ProdutoConversaoEFDHelper.h"
#include "base/sped/ProdutoEFDHelper.h"
#include "base/sped/UnidadeEFDHelper.h"
#include "core/app/DmTorvane.h"
#include "core/sped/ApuracaoE110Dao.h"
#include "core/sped/ApuracaoE111Dao.h"
#include "core/sped/ApuracaoE116Dao.h"
#include "core/sped/ProdutoConversaoEFDDao.h"
#include "core/sped/ProdutoEFDDao.h"
#include "core/sped/UnidadeEFDDao.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <tuple>

namespace {

using V = TArquivoEFDValidator;
using B = TArquivoEFDBuilder;

// clang-format off
// The staging tables, created anew at every run, in this order. Units are compared byte for byte
// (PC and PÇ are two units; letter case is settled before the rows are staged).
const struct {
    const char* nome;
    int progresso;
    const char* script;
} kTabelas[] = {
    {"tempefd_produtos", 40, R"SQL(DROP TEMPORARY TABLE IF EXISTS tempefd_produtos; CREATE TEMPORARY TABLE tempefd_produtos (  produto_id INT(11) NOT NULL,  cod_item VARCHAR(60) NOT NULL,  descr_item VARCHAR(255) DEFAULT NULL,  cod_barras VARCHAR(14) DEFAULT NULL,  unid_inv VARCHAR(6) COLLATE latin1_bin DEFAULT NULL,  tipo_item CHAR(2) DEFAULT NULL,  cod_ncm CHAR(8) DEFAULT NULL,  cod_gen CHAR(2) DEFAULT NULL,  aliq_icms DECIMAL(14,2) NOT NULL DEFAULT 0,  CONSTRAINT PRIMARY KEY (produto_id),  UNIQUE (cod_item)); )SQL"},
    {"tempefd_produtos_conversao", 52, R"SQL(DROP TEMPORARY TABLE IF EXISTS tempefd_produtos_conversao; CREATE TEMPORARY TABLE tempefd_produtos_conversao (  produto_id INT(11) NOT NULL,  unid_conv VARCHAR(6) COLLATE latin1_bin DEFAULT NULL,  fat_conv INT(11) NOT NULL DEFAULT 0,  CONSTRAINT PRIMARY KEY (produto_id, unid_conv, fat_conv)); )SQL"},
    {"tempefd_unidades", 60, R"SQL(DROP TEMPORARY TABLE IF EXISTS tempefd_unidades; CREATE TEMPORARY TABLE tempefd_unidades (  unid VARCHAR(6) COLLATE latin1_bin DEFAULT NULL,  descr VARCHAR(255) DEFAULT NULL); )SQL"},
    {"tempefd_apurE110", 80, R"SQL(DROP TEMPORARY TABLE IF EXISTS tempefd_apurE110; CREATE TEMPORARY TABLE tempefd_apurE110 (  id TINYINT NOT NULL DEFAULT 1,  vl_tot_debitos DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_aj_debitos DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_tot_aj_debitos DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_estornos_cred DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_tot_creditos DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_aj_creditos DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_tot_aj_creditos DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_estornos_deb DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_sld_credor_ant DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_sld_apurado DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_tot_ded DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_icms_recolher DECIMAL(14,2) NOT NULL DEFAULT "0.00",  vl_sld_credor_transportar DECIMAL(14,2) NOT NULL DEFAULT "0.00",  deb_esp DECIMAL(14,2) NOT NULL DEFAULT "0.00",  CONSTRAINT PRIMARY KEY (id)); )SQL"},
    {"tempefd_apurE111", 99, R"SQL(DROP TEMPORARY TABLE IF EXISTS tempefd_apurE111; CREATE TEMPORARY TABLE tempefd_apurE111 (  id TINYINT NOT NULL DEFAULT 1,  cod_aj_apur VARCHAR(8) DEFAULT NULL,  descr_compl_aj VARCHAR(255) DEFAULT NULL,  vl_aj_apur DECIMAL(14,2) NOT NULL DEFAULT "0.00",  tipo INT(11) NOT NULL DEFAULT 1,  KEY (id)); )SQL"},
    {"tempefd_apurE116", 99, R"SQL(DROP TEMPORARY TABLE IF EXISTS tempefd_apurE116; CREATE TEMPORARY TABLE tempefd_apurE116 (  id TINYINT NOT NULL DEFAULT 1,  cod_or CHAR(3) DEFAULT NULL,  vl_or DECIMAL(14,2) NOT NULL DEFAULT 0.00,  dt_vcto VARCHAR(8) DEFAULT NULL,  cod_rec VARCHAR(255) DEFAULT NULL,  num_proc VARCHAR(15) DEFAULT NULL,  ind_proc CHAR(1) DEFAULT NULL,  proc VARCHAR(255) DEFAULT NULL,  txt_compl VARCHAR(255) DEFAULT NULL,  mes_ref VARCHAR(6) DEFAULT NULL,  KEY (id)); )SQL"},
};

// Products of the calculation missing from the file
const char* const kProdutosNaoInseridos = R"SQL(DROP TEMPORARY TABLE IF EXISTS tempefd_prod_nao_inseridos; CREATE TEMPORARY TABLE tempefd_prod_nao_inseridos SELECT  produto.produto_id,  produto.produto_id AS cod_item,  produto.descricao,  produto.gtin14 AS barras,  produto.unidade,  produto.ncm,  SUBSTRING(produto.ncm, 1, 2) AS cod_gen,  "00" AS tipo_item FROM  produto JOIN  temp_apuracao ON  temp_apuracao.produto_id = produto.produto_id LEFT JOIN  tempefd_produtos ON  tempefd_produtos.produto_id = temp_apuracao.produto_id WHERE  (tempefd_produtos.produto_id IS NULL)  AND (temp_apuracao.quantidade_comprovada > 0)  AND (temp_apuracao.vl_icms_ret_total > 0) GROUP BY  produto.produto_id; )SQL";
// The ERP's NCMs that the staging column (eight characters) would cut: the check and the file take them whole
const char* const kNcmsAlemDaColuna = R"SQL(SELECT  produto_id,  ncm FROM  tempefd_prod_nao_inseridos WHERE  CHAR_LENGTH(ncm) > 8 )SQL";
const char* const kInserirNaoInseridos = R"SQL(INSERT INTO tempefd_produtos (produto_id, cod_item, descr_item, cod_barras, unid_inv, cod_ncm, cod_gen, tipo_item) SELECT  produto_id,  cod_item,  descricao,  barras,  unidade,  ncm,  cod_gen,  tipo_item FROM  tempefd_prod_nao_inseridos GROUP BY  produto_id )SQL";

// The units the items use; each one the file does not declare is added as "(UN)"
const char* const kUnidadesDosItens = R"SQL(SELECT DISTINCT  unid_inv FROM  tempefd_produtos )SQL";

const char* const kUnidadesGravar = R"SQL(SELECT DISTINCT  unid,  descr FROM  tempefd_unidades WHERE  (TRIM(COALESCE(unid, "")) <> "")  AND (TRIM(COALESCE(descr, "")) <> "") ORDER BY  unid )SQL";
const char* const kProdutosGravar = R"SQL(SELECT  produto_id,  cod_item,  descr_item,  cod_barras,  unid_inv,  tipo_item,  cod_ncm,  cod_gen,  aliq_icms FROM  tempefd_produtos GROUP BY  produto_id ORDER BY  produto_id )SQL";

// The credit claimed: every reimbursable ICMS of the calculation
const char* const kCredito = R"SQL(SELECT  SUM(temp_apuracao.vl_icms_ret_total) AS vl_aj_apur FROM  temp_apuracao GROUP BY  filial_id )SQL";
// Products that would take a negative value into the file: a negative amount to reimburse (summed into
// the credit, but left out of the inventory), or any negative value on an inventory line (an invoice
// item of a negative quantity gives a negative proven quantity, total and base beside a positive amount)
const char* const kValoresNegativos = R"SQL(SELECT  produto_id FROM  temp_apuracao WHERE  (vl_icms_ret_total < 0)  OR (vl_icms_ret_total > 0 AND (quantidade_comprovada < 0 OR vl_unit_medio < 0 OR vl_item_total < 0 OR vl_bc_icms_ret_medio < 0)) ORDER BY  produto_id )SQL";
const char* const kApuracaoE110 = "SELECT * FROM tempefd_apurE110";
const char* const kApuracaoE111 = "SELECT * FROM tempefd_apurE111";
const char* const kApuracaoE116 = "SELECT * FROM tempefd_apurE116";

// The restitution inventory
const char* const kItensInventario = R"SQL(SELECT  tempefd_produtos.produto_id,  tempefd_produtos.cod_item,  tempefd_produtos.unid_inv AS unid,  temp_apuracao.vl_unit_medio AS vl_unit,  temp_apuracao.vl_bc_icms_ret_medio AS vl_bc_icms,  temp_apuracao.quantidade_comprovada AS qtd,  temp_apuracao.vl_item_total AS vl_item FROM  temp_apuracao JOIN  tempefd_produtos ON  tempefd_produtos.produto_id = temp_apuracao.produto_id WHERE  temp_apuracao.vl_icms_ret_total > 0 GROUP BY  temp_apuracao.produto_id )SQL";
const char* const kValorInventario = R"SQL(SELECT  SUM(temp_apuracao.vl_item_total) AS vl_inv FROM  temp_apuracao JOIN  tempefd_produtos ON  tempefd_produtos.produto_id = temp_apuracao.produto_id WHERE  temp_apuracao.vl_icms_ret_total > 0 GROUP BY  temp_apuracao.filial_id )SQL";
const char* const kContaInventario = "SELECT conta_analitica_inv FROM filial WHERE filial_id = {filial}";
// The items of the inventory that the file declares in another unit than the one the ERP counts their
// stock in (letter case and blanks at the ends aside)
const char* const kUnidadesDoInventario = R"SQL(SELECT  tempefd_produtos.produto_id,  tempefd_produtos.cod_item,  tempefd_produtos.unid_inv,  produto.unidade FROM  temp_apuracao JOIN  tempefd_produtos ON  tempefd_produtos.produto_id = temp_apuracao.produto_id JOIN  produto ON  produto.produto_id = temp_apuracao.produto_id WHERE  temp_apuracao.vl_icms_ret_total > 0  AND (UPPER(TRIM(CONVERT(COALESCE(tempefd_produtos.unid_inv, "") USING latin1))) COLLATE latin1_bin <>  UPPER(TRIM(CONVERT(COALESCE(produto.unidade, "") USING latin1))) COLLATE latin1_bin   OR TRIM(COALESCE(tempefd_produtos.unid_inv, "")) = "") ORDER BY  tempefd_produtos.produto_id )SQL";

// The folder of the branch's newest SPED file
const char* const kUltimoArquivo = R"SQL(SELECT  a1.nome_arquivo FROM  arqs_efd AS a1 LEFT JOIN  arqs_efd AS a2 ON  a2.dafilial_id = a1.dafilial_id AND  a2.arqs_efd_id > a1.arqs_efd_id AND  a2.apagado = "N" WHERE  a1.dafilial_id = {filial} AND a1.apagado = "N"  and a2.arqs_efd_id IS NULL )SQL";
// clang-format on

const char* const kTextoInventario = "Apuração de Ressarcimento conforme Portaria CAT 158/15";
const char* const kDescricaoAjuste =
    "Crédito de ressarcimento sobre redução de alíquota, conforme orientação da Portaria CAT 158/15";

// Sends the rows to the server in statements of many rows: the single-row statements of the writers
// that share a head ("INSERT INTO t (a, b)\nVALUES ") go as one statement with their value lists
// one after the other, kLinhasPorComando rows at most. Rows of different tables may interleave: each
// table has its own pending statement.
class TLote {
public:
    explicit TLote(TdmTorvane& dm) : m_dm(dm), m_excecoes(std::uncaught_exceptions()) {}
    // Leaving on an error, the statement still on its way is waited for here, its own outcome
    // dropped: the error being raised is the one the user sees. Otherwise it stays on the
    // connection, whose next operation raises its error.
    ~TLote() {
        // (a connection lost meanwhile has nothing on its way, and is not opened again from here)
        if (std::uncaught_exceptions() > m_excecoes && m_dm.ConexaoDeTrabalhoAberta()) {
            try {
                m_dm.DBLocal().Concluir();
            } catch (...) {
            }
        }
    }
    TLote(const TLote&) = delete;
    TLote& operator=(const TLote&) = delete;
    void Adicionar(const std::string& comando) {
        const size_t valores = comando.find("VALUES (");
        if (valores == std::string::npos)
            throw EErroSistema(texto::W("Comando de gravação sem a lista de valores: ") + comando);
        const std::string_view cabeca(comando.data(), valores + 7);
        TPendente* p = nullptr;
        for (TPendente& x : m_pendentes)
            if (x.cabeca == cabeca)
                p = &x;
        if (!p) {
            m_pendentes.push_back(TPendente{std::string(cabeca), {}, 0});
            p = &m_pendentes.back();
        }
        p->comando += p->linhas == 0 ? p->cabeca : std::string(",\n");
        p->comando.append(comando, valores + 7);
        if (++p->linhas == TAtualizacaoSPED::kLinhasPorComando)
            Enviar(*p);
    }
    // Sends whatever is pending and waits for the server to run it all
    void Enviar() {
        for (TPendente& p : m_pendentes)
            Enviar(p);
        m_dm.DBLocal().Concluir();
    }

private:
    struct TPendente {
        std::string cabeca;
        std::string comando;
        int linhas = 0;
    };
    // the server runs the statement while the next one is built; its error, if any, comes with the
    // next statement sent or with the final Enviar()
    void Enviar(TPendente& p) {
        if (p.linhas > 0)
            m_dm.DBLocal().Enviar(p.comando);
        p.comando.clear();
        p.linhas = 0;
    }

    TdmTorvane& m_dm;
    int m_excecoes;
    std::vector<TPendente> m_pendentes;
};

std::string Chave(std::string_view unidade) {
    return texto::Maiusculas(texto::Aparar(unidade));
}

// A 0220 line of an item the update writes is written when it names a unit and a factor above zero
bool EscreveConversao(std::string_view linha) {
    return !Chave(V::ObterCampo(linha, 2)).empty() &&
           !sped::FatorDeConversao(V::ObterCampo(linha, 3)).empty();
}

// The conversions of one item that go into the new file: each once, in file order; one without unit or
// with no factor is left out
class ConversoesUmaVez {
public:
    bool Escreve(std::string_view linha) {
        return EscreveConversao(linha) &&
               m_escritas
                   .emplace(Chave(V::ObterCampo(linha, 2)), sped::FatorDeConversao(V::ObterCampo(linha, 3)))
                   .second;
    }

private:
    std::set<std::tuple<std::string, std::string>> m_escritas;
};

std::string Valor2(TDinheiro v) {
    return B::CampoValor(2, v);
}

// The order in which the obligations (E116, positions in the group's list) take a reduction of the
// ICMS to pay: those of the ICMS of the period's own operations (COD_OR 000) first, then the others,
// each in file order. The special debits usually come under other codes, and keep their value while
// an own-operations obligation is there to take the reduction.
std::vector<size_t> OrdemDeReducao(const sped::TLinhas& linhas, const std::vector<size_t>& e116) {
    std::vector<size_t> ordem;
    for (int proprias = 1; proprias >= 0; --proprias)
        for (size_t n = 0; n < e116.size(); ++n)
            if ((texto::Aparar(V::ObterCampo(linhas[e116[n]], 2)) == "000") == (proprias == 1))
                ordem.push_back(n);
    return ordem;
}

// An obligation (E116) as the file has it, only its VL_OR replaced: its other fields stay whole
std::string E116ComValor(std::string_view linha, TDinheiro valor) {
    return sped::TrocarCampo(linha, 3, TRessarcimentoHelper::FormatarValor(2, valor));
}

// What an item added from the ERP's register lacks for 0200, empty when nothing: the description and
// unit, as they will be written (a "|" alone writes nothing), and an NCM of eight digits when it has
// one; a file lacking them would be rejected by the tax validator after "saved" was shown. An NCM
// that lost a digit is not guessed at: 3004909 may be 03004909 or 30049090.
std::string FaltasDoCadastro(const std::string& descricao, const std::string& unidade,
                             const std::string& ncm) {
    auto vazio = [](const std::string& valor) { return B::CampoTexto(valor) == "|"; };
    const std::string codigo = texto::Aparar(ncm);
    const bool ncmValido =
        codigo.empty() || (codigo.size() == 8 && std::all_of(codigo.begin(), codigo.end(),
                                                             [](char c) { return c >= '0' && c <= '9'; }));
    std::string faltas;
    auto falta = [&](const std::string& motivo) { faltas += (faltas.empty() ? "" : "; ") + motivo; };
    if (vazio(descricao))
        falta(texto::W("falta a descrição"));
    if (vazio(unidade))
        falta(texto::W("falta a unidade"));
    if (!ncmValido)
        falta(texto::W("o NCM ") + codigo + texto::W(" não tem 8 algarismos"));
    return faltas;
}

// A list of products for a message: the first ten, and how many more
std::string ListaDeProdutos(const std::vector<std::string>& produtos) {
    std::string lista;
    for (size_t i = 0; i < produtos.size() && i < 10; ++i)
        lista += (i ? ", " : "") + produtos[i];
    if (produtos.size() > 10)
        lista += texto::W(" e outros ") + std::to_string(produtos.size() - 10);
    return lista;
}

} // namespace

TAtualizacaoSPED::TAtualizacaoSPED(TdmTorvane& dm, int filialId, const TData& dataInventario,
                                   IProgresso& progresso, std::vector<std::string>& tabelasTemporarias)
    : m_dm(dm), m_filialId(filialId), m_dataInventario(dataInventario), m_progresso(progresso),
      m_tabelasTemporarias(tabelasTemporarias) {}

void TAtualizacaoSPED::RegistrarTabela(const char* nome) {
    m_tabelasTemporarias.emplace_back(nome);
}

// Repaints now and then while a long stretch of lines is walked
void TAtualizacaoSPED::Tela(size_t i) {
    if ((i & 4095) == 0)
        m_progresso.AtualizarTela();
}

std::string_view TAtualizacaoSPED::Linha(size_t i) const {
    if (i >= m_arquivo.linhas.size())
        throw EErroSistema(texto::W("O arquivo de SPED terminou antes do esperado (linha ") +
                           std::to_string(i + 1) + ").");
    return m_arquivo.linhas[i];
}

// Copies the old file's lines from the position up to, not including, the limit
void TAtualizacaoSPED::CopiarAte(size_t& posicao, size_t limite) {
    for (; posicao < limite; ++posicao) {
        m_novas.Copiar(Linha(posicao));
        Tela(posicao);
    }
}

std::string TAtualizacaoSPED::ImpressaoDoArquivo() const {
    return ImpressaoDigital(m_arquivo.conteudo.Vista());
}

void TAtualizacaoSPED::CarregarArquivoSPED(const std::string& caminho) {
    m_caminho = caminho;
    m_novas.Limpar();
    m_linhasInventario.clear();
    m_credito = {};
    m_valorInventario = {};
    sped::CarregarArquivo(caminho, m_arquivo);
    m_progresso.DefinirProgresso(20);
    m_progresso.AtualizarTela();
    m_estrutura = sped::VerificarEstrutura(m_arquivo.linhas, m_dataInventario, m_arquivo.conteudo.Vista());
    // the file was checked against the date when it was chosen, but the date may have changed since:
    // the credit and the inventory belong to the month of the file
    if (!V::ValidarPeriodo(m_arquivo.linhas[0], m_dataInventario)) {
        auto data = [&](int posicao) {
            return sped::DataLegivel(V::ObterCampo(m_arquivo.linhas[0], posicao));
        };
        throw EErroSistema(texto::W("O arquivo de SPED não pode ser atualizado: o seu período (") + data(4) +
                           " a " + data(5) + texto::W(") não é o mês da data do inventário (") +
                           m_dataInventario.DDMMAAAA() +
                           texto::W("). Escolha o arquivo de SPED do mês do inventário."));
    }
    for (const auto& t : kTabelas) {
        m_dm.DBLocal().ExecutarScript(t.script);
        RegistrarTabela(t.nome);
        m_progresso.DefinirProgresso(t.progresso);
        m_progresso.AtualizarTela();
    }
}

void TAtualizacaoSPED::AtualizarProdutosSPED() {
    const auto& linhas = m_arquivo.linhas;
    m_bloco0200 = sped::LerBloco0200(linhas, m_estrutura.r0200);
    m_itensNumericos.clear();
    m_itensComoNoArquivo.clear();
    m_camposExtrasVazios.clear();
    if (!m_bloco0200.itens.empty())
        for (char c : sped::CamposAlemDe(linhas[m_bloco0200.itens.front().linha], 12))
            if (c == '|')
                m_camposExtrasVazios += '|';
    m_progresso.AtualizarTela();

    // the file's own faults in the block (an item code twice, two factors for one unit), before anything
    // is staged
    sped::VerificarBloco0200(linhas, m_bloco0200, m_arquivo.conteudo.Vista());
    TLote lote(m_dm);
    std::set<std::string> codigos;
    const size_t total = linhas.size();
    for (size_t n = 0; n < m_bloco0200.itens.size(); ++n) {
        const sped::TItemBloco0200& item = m_bloco0200.itens[n];
        m_progresso.DefinirProgresso(static_cast<int>((item.linha - m_bloco0200.inicio) * 100 / total));
        TProdutoEFD p;
        TProdutoEFDHelper::Ler(p, linhas[item.linha]);
        // an item whose code is not a number, or whose number an earlier item already took, goes
        // back exactly as the file has it: block C may refer to it
        if (p.produto_id <= 0 || m_itensNumericos.count(p.produto_id) ||
            !codigos.insert(Chave(p.cod_item)).second) {
            m_itensComoNoArquivo.push_back(n);
            continue;
        }
        m_itensNumericos[p.produto_id] = n;
        lote.Adicionar(TProdutoEFDDao::ComandoInserir(p));
        std::set<std::tuple<std::string, int32_t>> conversoes;
        for (std::string_view l : item.conversoes) {
            TProdutoConversaoEFD c;
            TProdutoConversaoEFDHelper::Ler(c, l);
            c.produto_id = p.produto_id;
            if (conversoes.emplace(Chave(c.unid_conv), c.fat_conv).second)
                lote.Adicionar(TProdutoConversaoEFDDao::ComandoInserir(c));
        }
        Tela(n);
    }
    lote.Enviar();
    m_progresso.AtualizarTela();
    m_dm.DBLocal().ExecutarScript(kProdutosNaoInseridos);
    m_progresso.AtualizarTela();
    RegistrarTabela("tempefd_prod_nao_inseridos");
    m_ncmsAlemDaColuna.clear();
    const auto longos = m_dm.AbrirQuery(kNcmsAlemDaColuna);
    for (int i = 0; i < longos->QuantidadeRegistros(); ++i)
        m_ncmsAlemDaColuna.emplace(static_cast<int32_t>(longos->Valor(i, "produto_id").AsInteger()),
                                   texto::Aparar(longos->Valor(i, "ncm").AsString()));
    m_dm.DBLocal().Executar(kInserirNaoInseridos);
    m_progresso.AtualizarTela();
}

void TAtualizacaoSPED::AtualizarUnidadesSPED() {
    const auto& linhas = m_arquivo.linhas;
    TLote lote(m_dm);
    std::set<std::string> declaradas;
    m_descricoesUnidades.clear();
    m_grafiasUnidades.clear();
    // every 0190 of block 0; a unit declared again (whatever its letter case) keeps the first description
    for (size_t i = m_estrutura.r0190; i < m_estrutura.r0990; ++i) {
        if (!V::EhRegistro(linhas[i], TUnidadeEFDHelper::kRegistro))
            continue;
        m_progresso.DefinirProgresso(static_cast<int>((i - m_estrutura.r0190) * 100 / linhas.size()));
        TUnidadeEFD u;
        TUnidadeEFDHelper::Ler(u, linhas[i]);
        // a unit or description of blanks only declares nothing: the unit, if an item uses it, is
        // declared below as a missing one
        if (texto::Aparar(u.unid).empty() || texto::Aparar(u.descr).empty() ||
            !declaradas.insert(Chave(u.unid)).second)
            continue;
        m_descricoesUnidades[Chave(u.unid)] = u.descr;
        m_grafiasUnidades[Chave(u.unid)] = u.unid;
        lote.Adicionar(TUnidadeEFDDao::ComandoInserir(u));
        Tela(i);
    }
    m_progresso.AtualizarTela();
    // the unit of an item that the file does not declare is added as "(UN)", spelt as the file's own
    // items spell it (they are written as the file has them): first the items the update writes, then
    // those it copies as they stand; else as the first added item does
    auto unidadeDoItem = [&](size_t n) {
        return texto::Aparar(V::ObterCampo(linhas[m_bloco0200.itens[n].linha], 6));
    };
    auto declarar = [&](const std::string& unid) {
        lote.Adicionar(TUnidadeEFDDao::ComandoInserir(TUnidadeEFD{unid, "(" + unid + ")"}));
        m_grafiasUnidades[Chave(unid)] = unid;
    };
    std::map<std::string, std::string> grafiasDosItens;
    for (const auto& [id, n] : m_itensNumericos)
        if (const std::string unid = unidadeDoItem(n); !unid.empty())
            grafiasDosItens.emplace(Chave(unid), unid);
    for (size_t n : m_itensComoNoArquivo)
        if (const std::string unid = unidadeDoItem(n); !unid.empty())
            grafiasDosItens.emplace(Chave(unid), unid);
    const TResultado unidades = m_dm.DBLocal().Consultar(kUnidadesDosItens);
    for (const auto& linha : unidades.linhas) {
        const std::string usada = texto::Aparar(linha[0].AsString());
        if (usada.empty() || !declaradas.insert(Chave(usada)).second)
            continue;
        const auto doArquivo = grafiasDosItens.find(Chave(usada));
        declarar(doArquivo == grafiasDosItens.end() ? usada : doArquivo->second);
    }
    // so is the unit of an item copied as it stands (its code is no number), which is not staged
    for (size_t n : m_itensComoNoArquivo)
        if (const std::string unid = unidadeDoItem(n); !unid.empty() && declaradas.insert(Chave(unid)).second)
            declarar(unid);
    // and the unit of a conversion (0220) the new file holds, which the file may declare with a blank
    // description (that declares nothing) or not at all
    auto declararConversoes = [&](size_t n) {
        for (std::string_view f : m_bloco0200.itens[n].conversoes)
            if (const std::string unid = texto::Aparar(V::ObterCampo(f, 2));
                EscreveConversao(f) && declaradas.insert(Chave(unid)).second)
                declarar(unid);
    };
    for (const auto& [id, n] : m_itensNumericos)
        declararConversoes(n);
    for (size_t n : m_itensComoNoArquivo)
        declararConversoes(n);
    lote.Enviar();
    m_progresso.AtualizarTela();
}

void TAtualizacaoSPED::AtualizarApuracaoSPED() {
    const auto& linhas = m_arquivo.linhas;
    m_grupoE110 = sped::LerGrupoE110(linhas, m_estrutura.e110);
    m_progresso.DefinirProgresso(35);
    m_progresso.AtualizarTela();

    // invoices with a negative retained base, or a discount above the item's value, give negative values:
    // the tax validator takes no negative value on an inventory line, and a negative amount would lower
    // the credit (even turn it into a debit that the obligations cannot follow) with no inventory line
    // to show for it
    const TResultado negativos = m_dm.DBLocal().Consultar(kValoresNegativos);
    if (!negativos.linhas.empty()) {
        std::vector<std::string> produtos;
        for (const auto& linha : negativos.linhas)
            produtos.push_back(linha[0].AsString());
        throw EErroSistema(
            texto::W("A apuração tem valores negativos no(s) produto(s) ") + ListaDeProdutos(produtos) +
            texto::W(", que o arquivo de SPED não aceita no inventário nem no crédito. Verifique "
                     "as notas de entrada do(s) produto(s) (desconto maior que o valor do item, "
                     "base do ICMS retido negativa) ou retire-o(s) do cálculo e calcule de novo."));
    }
    const TResultado credito = m_dm.DBLocal().Consultar(kCredito);
    m_credito = credito.linhas.empty() ? TDinheiro() : credito.linhas[0][0].AsDinheiro();

    TApuracaoE110 e110;
    TApuracaoE110Helper::Ler(e110, linhas[m_grupoE110.e110]);
    const TDinheiro recolherAntes = e110.vl_icms_recolher;
    e110.vl_tot_aj_creditos = e110.vl_tot_aj_creditos + m_credito;
    e110.vl_sld_apurado = e110.vl_sld_apurado - m_credito;
    e110.vl_icms_recolher = e110.vl_icms_recolher - m_credito;
    if (e110.vl_sld_apurado < TDinheiro()) {
        e110.vl_sld_apurado = TDinheiro();
        const TDinheiro saldo =
            (e110.vl_tot_debitos + e110.vl_aj_debitos + e110.vl_tot_aj_debitos + e110.vl_estornos_cred) -
            (e110.vl_tot_creditos + e110.vl_aj_creditos + e110.vl_tot_aj_creditos + e110.vl_estornos_deb +
             e110.vl_sld_credor_ant);
        e110.vl_sld_credor_transportar = saldo < TDinheiro() ? -saldo : saldo;
    }
    if (e110.vl_icms_recolher < TDinheiro())
        e110.vl_icms_recolher = TDinheiro();
    // The obligations (E116) add up to the ICMS to pay plus the special debits: they go down by what
    // the ICMS to pay went down, not by the whole credit, whose surplus is carried to the next period
    // and must not also cut the special debits.
    const TDinheiro reducao =
        recolherAntes > e110.vl_icms_recolher ? recolherAntes - e110.vl_icms_recolher : TDinheiro();
    TLote lote(m_dm);
    lote.Adicionar(TApuracaoE110Dao::ComandoInserir(e110));

    for (const sped::TAjusteE111& a : m_grupoE110.ajustes) {
        TApuracaoE111 e111;
        TApuracaoE111Helper::Ler(e111, linhas[a.linha]);
        lote.Adicionar(TApuracaoE111Dao::ComandoInserir(e111));
    }
    lote.Enviar();
    m_progresso.DefinirProgresso(70);
    m_progresso.AtualizarTela();

    TApuracaoE111 ajuste;
    TApuracaoE111Helper::Limpar(ajuste);
    ajuste.cod_aj_apur = kCodigoAjuste;
    ajuste.descr_compl_aj = texto::W(kDescricaoAjuste);
    ajuste.vl_aj_apur = m_credito;
    ajuste.tipo = 2;
    TApuracaoE111Dao::Gravar(m_dm, ajuste);
    m_progresso.DefinirProgresso(99);
    m_progresso.AtualizarTela();

    if (!m_grupoE110.e116.empty()) {
        TApuracaoE116 e116;
        TApuracaoE116Helper::Ler(e116,
                                 linhas[m_grupoE110.e116[OrdemDeReducao(linhas, m_grupoE110.e116).front()]]);
        e116.vl_or = e116.vl_or - reducao;
        TApuracaoE116Dao::Gravar(m_dm, e116);
    }
}

void TAtualizacaoSPED::GerarInventarioRestituicao() {
    // the inventory line takes the quantity and values the ERP counts and the unit the file declares
    // the item in: where the two units differ (the file's item in UN, the ERP's stock in CX, say) the
    // line would state the quantity in the wrong unit, by the conversion's factor
    // Only items of the file are compared (an added item takes the ERP's unit), and only with an ERP
    // register that gives a unit: one without tells nothing of the unit the stock is in. An item the
    // file gives no unit would have an inventory line without one. The units are shown between
    // quotes: a blank that is not a space would otherwise not show.
    std::vector<std::string> diferentes, semUnidade;
    for (const auto& linha : m_dm.DBLocal().Consultar(kUnidadesDoInventario).linhas) {
        if (!m_itensNumericos.count(static_cast<int32_t>(linha[0].AsInteger())))
            continue;
        const std::string noArquivo = Chave(linha[2].AsString());
        const std::string noERP = Chave(linha[3].AsString());
        if (noArquivo.empty())
            semUnidade.push_back(linha[1].AsString());
        else if (!noERP.empty() && noArquivo != noERP)
            diferentes.push_back(linha[1].AsString() + " (\"" + texto::Aparar(linha[2].AsString()) +
                                 texto::W("\" no arquivo, \"") + texto::Aparar(linha[3].AsString()) +
                                 "\" no ERP)");
    }
    std::string recusa;
    if (!diferentes.empty())
        recusa =
            texto::W("O arquivo de SPED declara item(ns) do inventário numa unidade diferente daquela em "
                     "que o ERP conta o estoque: ") +
            ListaDeProdutos(diferentes) +
            texto::W(". O inventário de restituição traria a quantidade do ERP na unidade do arquivo. Se "
                     "for a mesma unidade escrita de outro modo no cadastro do produto, corrija o "
                     "cadastro; senão, retire o(s) produto(s) do cálculo e calcule de novo, ou use um "
                     "arquivo de SPED que declare o(s) item(ns) na unidade do estoque.");
    if (!semUnidade.empty())
        recusa += (recusa.empty() ? "" : " ") +
                  texto::W("O arquivo de SPED não informa a unidade do(s) item(ns) do inventário: ") +
                  ListaDeProdutos(semUnidade) +
                  texto::W(". Use um arquivo de SPED que a informe, ou retire o(s) produto(s) do cálculo e "
                           "calcule de novo.");
    if (!recusa.empty())
        throw EErroSistema(recusa);
    const auto itens = m_dm.AbrirQuery(kItensInventario);
    m_progresso.AtualizarTela();
    m_linhasInventario.clear();
    const TResultado total = m_dm.DBLocal().Consultar(kValorInventario);
    m_valorInventario = total.linhas.empty() ? TDinheiro() : total.linhas[0][0].AsDinheiro();
    // the file's own layout decides the fields: MOT_INV came with layout 006, VL_ITEM_IR with 009
    const int32_t versao = V::ObterInteiro(m_arquivo.linhas[0], 2);
    m_linhasInventario.push_back(B::CampoTexto("") + B::CampoTexto("H005") +
                                 B::CampoData("ddMMyyyy", m_dataInventario) + Valor2(m_valorInventario) +
                                 (versao >= kVersaoMotivoInventario ? B::CampoTexto("02") : std::string()));
    m_progresso.AtualizarTela();
    const TResultado conta =
        m_dm.DBLocal().Consultar(PreencherSQL(kContaInventario, {{"filial", std::to_string(m_filialId)}}));
    // the ERP's text is Windows-1252, the file's Latin-1 (a dash typed in the ledger account)
    const std::string contaInventario =
        conta.linhas.empty() ? std::string() : texto::Cp1252ParaLatin1(conta.linhas[0][0].AsString());
    const std::string texto = texto::W(kTextoInventario);
    const int n = itens->QuantidadeRegistros();
    for (int i = 0; i < n; ++i) {
        auto r = [&](const char* campo) -> const TValor& { return itens->Valor(i, campo); };
        m_progresso.DefinirProgresso(static_cast<int>((i + 1) * 100 / n));
        m_linhasInventario.push_back(
            B::CampoTexto("") + B::CampoTexto("H010") + B::CampoTexto(r("cod_item").AsString()) +
            B::CampoTexto(m_itensNumericos.count(static_cast<int32_t>(r("produto_id").AsInteger()))
                              ? r("unid").AsString()
                              : UnidadeComoDeclarada(r("unid").AsString())) +
            B::CampoInteiro(r("qtd").AsInteger()) + Valor2(r("vl_unit").AsDinheiro()) +
            Valor2(r("vl_item").AsDinheiro()) + B::CampoTexto("0") + B::CampoTexto("") +
            B::CampoTexto(texto) + B::CampoTexto(contaInventario) +
            (versao >= kVersaoValorItemIR ? B::CampoTexto("") : std::string()));
        // 6 % of the average retained base, kept to four decimals, written with two
        const TDinheiro base = r("vl_bc_icms").AsDinheiro();
        m_linhasInventario.push_back(B::CampoTexto("") + B::CampoTexto("H020") + B::CampoTexto("060") +
                                     Valor2(base) + Valor2((base * 6).DivididoPor(100)));
        Tela(i);
    }
    m_progresso.AtualizarTela();
}

void TAtualizacaoSPED::GerarRegistrosUnidades() {
    const TResultado r = m_dm.DBLocal().Consultar(kUnidadesGravar);
    for (const auto& linha : r.linhas) {
        // a unit of the file keeps its description whole: the staging column would cut a long one
        const auto arquivo = m_descricoesUnidades.find(Chave(linha[0].AsString()));
        m_novas.Adicionar(B::CampoTexto("") + B::CampoTexto("0190") + B::CampoTexto(linha[0].AsString()) +
                          B::CampoTexto(arquivo == m_descricoesUnidades.end() ? linha[1].AsString()
                                                                              : arquivo->second));
    }
    m_progresso.AtualizarTela();
}

// An added item's unit as the file's 0190 spells it ("un" for the ERP's "UN"): the file declares it once,
// and the item and its inventory line must name it as declared
std::string TAtualizacaoSPED::UnidadeComoDeclarada(const std::string& unidade) const {
    const auto declarada = m_grafiasUnidades.find(Chave(unidade));
    return declarada == m_grafiasUnidades.end() ? unidade : declarada->second;
}

void TAtualizacaoSPED::GerarRegistrosProdutos() {
    const auto& linhas = m_arquivo.linhas;
    const auto itens = m_dm.AbrirQuery(kProdutosGravar);
    m_progresso.AtualizarTela();
    std::vector<std::string> incompletos; // added items whose register lacks what 0200 needs
    for (int i = 0; i < itens->QuantidadeRegistros(); ++i) {
        auto r = [&](const char* campo) -> const TValor& { return itens->Valor(i, campo); };
        const auto id = static_cast<int32_t>(r("produto_id").AsInteger());
        const TDinheiro aliquota = r("aliq_icms").AsDinheiro();
        const auto arquivo = m_itensNumericos.find(id);
        const sped::TItemBloco0200* item =
            arquivo == m_itensNumericos.end() ? nullptr : &m_bloco0200.itens[arquivo->second];
        // an item of the file keeps its description and bar code whole: the staging columns
        // (255 and 14 characters) would cut longer ones; the description of an added item comes
        // from the ERP in Windows-1252 and goes into the file in Latin-1
        TProdutoEFD doArquivo;
        const std::string descricaoERP =
            item ? std::string() : texto::Cp1252ParaLatin1(r("descr_item").AsString());
        // the NCM and its chapter likewise: an item of the file keeps its own, an added item takes the
        // ERP's whole (the column would make 300490999 an NCM of eight digits the ERP does not have)
        std::string ncm = r("cod_ncm").AsString(), genero = r("cod_gen").AsString();
        if (item) {
            TProdutoEFDHelper::Ler(doArquivo, linhas[item->linha]);
            ncm = doArquivo.cod_ncm;
            genero = doArquivo.cod_gen;
        } else {
            if (const auto longo = m_ncmsAlemDaColuna.find(id); longo != m_ncmsAlemDaColuna.end()) {
                ncm = longo->second;
                genero = ncm.substr(0, 2);
            }
            if (const std::string faltas = FaltasDoCadastro(descricaoERP, r("unid_inv").AsString(), ncm);
                !faltas.empty())
                incompletos.push_back(std::to_string(id) + " (" + faltas + ")");
        }
        // the fields the system does not stage (the item's former code, the IPI exception, the service
        // code) go back as the file has them, bytes and all; an added item leaves them empty
        auto doArquivoComoEsta = [&](int posicao) {
            return (item ? V::ObterCampo(linhas[item->linha], posicao) : std::string()) + "|";
        };
        std::string l =
            B::CampoTexto("") + B::CampoTexto("0200") + B::CampoTexto(r("cod_item").AsString()) +
            B::CampoTexto(item ? doArquivo.descr_item : descricaoERP) +
            B::CampoTexto(item ? doArquivo.cod_barras : r("cod_barras").AsString()) + doArquivoComoEsta(5) +
            B::CampoTexto(item ? r("unid_inv").AsString() : UnidadeComoDeclarada(r("unid_inv").AsString())) +
            B::CampoTexto(r("tipo_item").AsString()) + B::CampoTexto(ncm) + doArquivoComoEsta(9) +
            B::CampoTexto(genero) + doArquivoComoEsta(11) +
            (aliquota > TDinheiro() ? Valor2(aliquota) : B::CampoTexto(""));
        // the fields the file gives after ALIQ_ICMS (CEST...) go back as they were; empty for an added item
        l += item ? std::string(sped::CamposAlemDe(linhas[item->linha], 12)) : m_camposExtrasVazios;
        m_novas.Adicionar(std::move(l));
        if (item) {
            for (std::string_view f : item->antes)
                m_novas.Copiar(f);
            ConversoesUmaVez conversoes;
            for (std::string_view f : item->conversoes)
                if (conversoes.Escreve(f))
                    m_novas.Copiar(f);
            for (std::string_view f : item->depois)
                m_novas.Copiar(f);
        }
        Tela(i);
    }
    if (!incompletos.empty())
        throw EErroSistema(
            texto::W(
                "O cadastro no ERP de produto(s) que o arquivo de SPED não declara está incompleto para o "
                "registro 0200: ") +
            ListaDeProdutos(incompletos) +
            texto::W(". Corrija o cadastro no ERP e atualize o arquivo de novo."));
    // the items kept as the file had them, with the lines under them in file order; their conversions
    // follow the rule of every item's, so that none names no unit
    for (size_t n : m_itensComoNoArquivo) {
        const size_t fim =
            n + 1 < m_bloco0200.itens.size() ? m_bloco0200.itens[n + 1].linha : m_bloco0200.fim;
        ConversoesUmaVez conversoes;
        for (size_t i = m_bloco0200.itens[n].linha; i < fim; ++i)
            if (!V::EhRegistro(linhas[i], "0220") || conversoes.Escreve(linhas[i]))
                m_novas.Copiar(linhas[i]);
    }
    m_progresso.AtualizarTela();
}

void TAtualizacaoSPED::GerarRegistro0990() {
    m_novas.Adicionar(TFechamentoEFD::Registro0990(m_novas.size()));
}

void TAtualizacaoSPED::GerarBloco9() {
    TFechamentoEFD::GerarBloco9(m_novas);
}

std::string TAtualizacaoSPED::InverterData(std::string_view data) {
    return TFechamentoEFD::InverterData(data);
}

void TAtualizacaoSPED::GerarBlocoE(size_t& posicao) {
    const auto& linhas = m_arquivo.linhas;
    const size_t inicio = m_novas.size();
    m_novas.Adicionar(B::CampoTexto("") + B::CampoTexto("E001") + B::CampoTexto("0"));
    ++posicao;
    if (V::EhRegistro(Linha(posicao), "E100")) {
        m_novas.Copiar(linhas[posicao]);
        ++posicao;
    } else {
        m_novas.Adicionar("|E100|" + V::ObterCampo(linhas[0], 4, 8) + "|" + V::ObterCampo(linhas[0], 5, 8) +
                          "|");
    }
    // whatever stands between E100 and E110 stays in its place
    CopiarAte(posicao, m_grupoE110.e110);

    const auto e110 = m_dm.AbrirQuery(kApuracaoE110);
    m_progresso.AtualizarTela();
    if (e110->QuantidadeRegistros() != 1)
        throw EErroSistema(texto::W("A apuração do registro E110 não foi preparada."));
    std::string l = B::CampoTexto("") + B::CampoTexto("E110");
    for (const char* campo :
         {"vl_tot_debitos", "vl_aj_debitos", "vl_tot_aj_debitos", "vl_estornos_cred", "vl_tot_creditos",
          "vl_aj_creditos", "vl_tot_aj_creditos", "vl_estornos_deb", "vl_sld_credor_ant", "vl_sld_apurado",
          "vl_tot_ded", "vl_icms_recolher", "vl_sld_credor_transportar", "deb_esp"})
        l += Valor2(e110->Valor(0, campo).AsDinheiro());
    m_novas.Adicionar(std::move(l));

    // the file's adjustments, each with the lines under it, then the reimbursement's
    for (std::string_view f : m_grupoE110.avulsos)
        m_novas.Copiar(f);
    for (const sped::TAjusteE111& a : m_grupoE110.ajustes) {
        m_novas.Copiar(linhas[a.linha]);
        for (std::string_view f : a.filhos)
            m_novas.Copiar(f);
    }
    const auto e111 = m_dm.AbrirQuery(kApuracaoE111);
    for (int i = 0; i < e111->QuantidadeRegistros(); ++i) {
        auto r = [&](const char* campo) -> const TValor& { return e111->Valor(i, campo); };
        if (r("tipo").AsInteger() != 2)
            continue; // the file's own adjustment, written above as the file had it
        m_novas.Adicionar(
            B::CampoTexto("") + B::CampoTexto("E111") + B::CampoTexto(r("cod_aj_apur").AsString()) +
            B::CampoTexto(r("descr_compl_aj").AsString()) + Valor2(r("vl_aj_apur").AsDinheiro()));
    }
    for (std::string_view f : m_grupoE110.e115)
        m_novas.Copiar(f);
    // The obligations reduced by what the ICMS to pay went down, in the order of OrdemDeReducao: the
    // first one to the staged value, written while something is left to pay; what the reduction has
    // beyond it reduces the next ones, so that the obligations still add up to the ICMS to pay and the
    // special debits. They are written in file order; a reduced one keeps the file's other fields (the
    // staging columns would cut a long TXT_COMPL), an untouched one its bytes.
    const std::vector<size_t>& obrigacoes = m_grupoE110.e116;
    std::vector<std::optional<TDinheiro>> novos(obrigacoes.size());
    const auto e116 = m_dm.AbrirQuery(kApuracaoE116);
    if (!e116->Vazia() && !obrigacoes.empty()) {
        const std::vector<size_t> ordem = OrdemDeReducao(linhas, obrigacoes);
        TDinheiro resto;
        for (size_t i = 0; i < ordem.size(); ++i) {
            if (i > 0 && resto == TDinheiro())
                break;
            const TDinheiro valor = i == 0 ? e116->Valor(0, "vl_or").AsDinheiro()
                                           : V::ObterValor(linhas[obrigacoes[ordem[i]]], 3) - resto;
            resto = valor < TDinheiro() ? -valor : TDinheiro();
            novos[ordem[i]] = valor;
        }
    }
    for (size_t n = 0; n < obrigacoes.size(); ++n) {
        const std::string_view l = linhas[obrigacoes[n]];
        if (!novos[n])
            m_novas.Copiar(l);
        else if (*novos[n] > TDinheiro())
            m_novas.Adicionar(E116ComValor(l, *novos[n]));
    }

    // the rest of the block, unchanged
    posicao = m_grupoE110.fim;
    CopiarAte(posicao, m_estrutura.e990);
    m_novas.Adicionar("|E990|" + std::to_string(m_novas.size() - inicio + 1) + "|");
    ++posicao;
    m_progresso.AtualizarTela();
}

void TAtualizacaoSPED::GerarBlocoH(size_t& posicao) {
    const size_t inicio = m_novas.size();
    m_novas.Adicionar(B::CampoTexto("") + B::CampoTexto("H001") + B::CampoTexto("0"));
    ++posicao;
    // the inventories the file already holds stay in front, unchanged
    CopiarAte(posicao, m_estrutura.h990);
    ++posicao;
    for (const std::string& l : m_linhasInventario)
        m_novas.Adicionar(l);
    m_novas.Adicionar("|H990|" + std::to_string(m_novas.size() - inicio + 1) + "|");
    m_progresso.AtualizarTela();
}

void TAtualizacaoSPED::GerarArquivoSPED() {
    try {
        MontarArquivoSPED();
    } catch (...) {
        // half a file is never there to be saved
        m_novas.Limpar();
        throw;
    }
}

void TAtualizacaoSPED::MontarArquivoSPED() {
    const auto& linhas = m_arquivo.linhas;
    m_novas.Limpar();
    m_novas.Reservar(linhas.size() + m_linhasInventario.size() + 1024);
    size_t posicao = 0;
    auto progresso = [&] {
        m_progresso.DefinirProgresso(static_cast<int>(posicao * 100 / linhas.size()));
        m_progresso.AtualizarTela();
    };
    // block 0: the header and what comes before the units, the new units, what stands between the
    // units and the items, the new items, the rest of block 0 and the new 0990
    CopiarAte(posicao, m_estrutura.r0190);
    GerarRegistrosUnidades();
    for (; posicao < m_estrutura.r0990; ++posicao) {
        if (posicao == m_bloco0200.inicio) {
            GerarRegistrosProdutos();
            posicao = m_bloco0200.fim - 1;
        } else if (!V::EhRegistro(linhas[posicao], "0190")) {
            m_novas.Copiar(linhas[posicao]);
        }
        Tela(posicao);
    }
    GerarRegistro0990();
    ++posicao;
    progresso();
    // blocks B, C and D unchanged, the new block E, block G unchanged, the new block H
    CopiarAte(posicao, m_estrutura.e001);
    progresso();
    GerarBlocoE(posicao);
    CopiarAte(posicao, m_estrutura.h001);
    GerarBlocoH(posicao);
    // blocks K and 1 unchanged; block 9 made from the new lines
    CopiarAte(posicao, m_estrutura.r9001);
    progresso();
    GerarBloco9();
    m_progresso.AtualizarTela();
    TFechamentoEFD::Conferir(m_novas.Linhas());
    m_progresso.DefinirProgresso(100);
    m_progresso.AtualizarTela();
}

std::string TAtualizacaoSPED::NomeProposto() const {
    const std::string_view cabecalho =
        m_novas.empty() ? (m_arquivo.linhas.empty() ? std::string_view() : m_arquivo.linhas[0]) : m_novas[0];
    return TFechamentoEFD::NomeProposto(m_filialId, cabecalho);
}

std::string TAtualizacaoSPED::PastaUltimoArquivo(TdmTorvane& dm, int filialId) {
    // only a proposal: an ERP whose list of files cannot be read (no such table, no permission) proposes
    // no folder, rather than keeping the user from choosing or saving a file; a lost connection is told
    TResultado r;
    try {
        r = dm.DBLocal().Consultar(PreencherSQL(kUltimoArquivo, {{"filial", std::to_string(filialId)}}));
    } catch (const EConexaoRefeita&) {
        throw;
    } catch (const EErroBanco&) {
        if (!dm.ConexaoDeTrabalhoAberta())
            throw;
        return {};
    }
    const std::string caminho = r.linhas.empty() ? std::string() : texto::Aparar(r.linhas[0][0].AsString());
    const size_t barra = caminho.find_last_of("\\/");
    return barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1);
}

void TAtualizacaoSPED::SalvarArquivoSPED(const std::string& destino) {
    if (m_novas.empty())
        throw EErroSistema(texto::W("O arquivo de SPED atualizado ainda não foi gerado."));
    TFechamentoEFD::Salvar(destino, m_novas.Linhas(), m_caminho);
}

void TAtualizacaoSPED::Executar(const std::string& caminho) {
    CarregarArquivoSPED(caminho);
    AtualizarProdutosSPED();
    AtualizarUnidadesSPED();
    AtualizarApuracaoSPED();
    GerarInventarioRestituicao();
    GerarArquivoSPED();
}
