#include "AlocacaoPorProduto.h"

#include "base/Erros.h"
#include "core/app/DmTorvane.h"
#include "core/calc/CalculoRessarcimento.h"
#include "core/calc/ComandosCalculo.h"

namespace sql = comandos_calculo;

void AlocarPorProduto(TdmTorvane& dm, TCalculoRessarcimento& calculo) {
    dm.ExecutarSQL(sql::kTruncarDocumentos);
    auto saldos = dm.AbrirQuery(sql::kSaldos);
    calculo.PrepararNotasEntrada();
    for (saldos->Primeiro(); !saldos->Eof(); saldos->Proximo()) {
        const int64_t produtoId = saldos->Valor("produto_id").AsInteger();
        const int64_t saldo = saldos->Valor("saldo").AsInteger();
        auto notas = dm.AbrirQuery(sql::NotasDoProduto(produtoId));
        std::string lote;
        int64_t comprovado = 0;
        for (notas->Primeiro(); comprovado < saldo && !notas->Eof(); notas->Proximo()) {
            sql::TDocumentoComprovado d;
            d.filialId = notas->Valor("filial_id").AsInteger();
            d.notaFiscalId = notas->Valor("nota_fiscal_id").AsInteger();
            d.numNota = notas->Valor("num_nota").AsInteger();
            d.modelo = notas->Valor("modelo").AsString();
            d.chave = notas->Valor("chave").AsString();
            d.dataEmissao = notas->Valor("data_emissao").AsData();
            d.nomeEmit = notas->Valor("nome_emit").AsString();
            d.cnpjEmit = notas->Valor("cnpj_emit").AsString();
            d.ieEmit = notas->Valor("ie_emit").AsString();
            d.produtoId = produtoId;
            const int64_t q = notas->Valor("quantidade_comprovada").AsInteger();
            d.quantidadeComprovada = q + comprovado > saldo ? saldo - comprovado : q;
            d.vlUnit = notas->Valor("vl_unit").AsDinheiro();
            d.vlBcIcmsRetUnit = notas->Valor("vl_bc_icms_ret_unit").AsDinheiro();
            comprovado += d.quantidadeComprovada;
            lote += sql::InserirDocumento(d);
        }
        if (!lote.empty() && dm.ExecutarScript(lote) != 0)
            throw EErroSistema("a linha de um produto falhou na alocação por produto");
    }
    calculo.DescartarNotasEntrada();
}
