/*
 * Builds and runs the statement that stages one item's unit conversion in
 * tempefd_produtos_conversao by filling the named placeholders of a fixed template.
 */
#include "core/sped/ProdutoConversaoEFDDao.h"

#include "base/ScriptSQL.h"
#include "core/app/DmTorvane.h"

namespace {

// clang-format off
const char* const kInserir = R"SQL(INSERT INTO tempefd_produtos_conversao (produto_id, unid_conv, fat_conv)
VALUES ({produto_id}, {unid_conv}, {fat_conv}))SQL";
// clang-format on

} // namespace

std::string TProdutoConversaoEFDDao::ComandoInserir(const TProdutoConversaoEFD& r) {
    // Only unid_conv is text and is quoted by AspasSQL; the id and factor go in bare, as
    // std::to_string renders them.
    return PreencherSQL(kInserir, {{"produto_id", std::to_string(r.produto_id)},
                                   {"unid_conv", AspasSQL(r.unid_conv)},
                                   {"fat_conv", std::to_string(r.fat_conv)}});
}

void TProdutoConversaoEFDDao::Gravar(TdmTorvane& dm, const TProdutoConversaoEFD& r) {
    dm.ExecutarSQL(ComandoInserir(r));
}
