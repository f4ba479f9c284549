/*
 * Builds and runs the statement that stages one item in tempefd_produtos, one column per field of
 * TProdutoEFD, by filling the named placeholders of a fixed template. Because it is a REPLACE
 * INTO, a later write of a row with the same key overwrites the earlier row instead of failing.
 */
#include "core/sped/ProdutoEFDDao.h"

#include "base/RessarcimentoHelper.h"
#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace {

// clang-format off
const char* const kInserir = R"SQL(REPLACE INTO tempefd_produtos (
  produto_id, cod_item, descr_item, cod_barras, unid_inv, tipo_item, cod_ncm, cod_gen, aliq_icms)
VALUES (
  {produto_id}, {cod_item}, {descr_item}, {cod_barras}, {unid_inv}, {tipo_item}, {cod_ncm}, {cod_gen},
  {aliq_icms}))SQL";
// clang-format on

} // namespace

std::string TProdutoEFDDao::ComandoInserir(const TProdutoEFD& r) {
    // Every text field is quoted by AspasSQL, the id goes in bare through std::to_string, and
    // aliq_icms goes through FormatarValorSQL with 2.
    return PreencherSQL(kInserir, {{"produto_id", std::to_string(r.produto_id)},
                                   {"cod_item", AspasSQL(r.cod_item)},
                                   {"descr_item", AspasSQL(r.descr_item)},
                                   {"cod_barras", AspasSQL(r.cod_barras)},
                                   {"unid_inv", AspasSQL(r.unid_inv)},
                                   {"tipo_item", AspasSQL(r.tipo_item)},
                                   {"cod_ncm", AspasSQL(r.cod_ncm)},
                                   {"cod_gen", AspasSQL(r.cod_gen)},
                                   {"aliq_icms", TRessarcimentoHelper::FormatarValorSQL(2, r.aliq_icms)}});
}

void TProdutoEFDDao::Gravar(TdmTorvane& dm, const TProdutoEFD& r) {
    dm.ExecutarSQL(ComandoInserir(r));
}
