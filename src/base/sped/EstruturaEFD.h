#pragma once

#include "base/Data.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where the registers that the update rewrites stand in a SPED file, found in one forward pass.
namespace sped {

using TLinhas = std::vector<std::string_view>;

constexpr size_t kNaoEncontrado = static_cast<size_t>(-1);

// The first register line of the code at or after the position; kNaoEncontrado when none.
size_t Localizar(const TLinhas& linhas, std::string_view codigo, size_t inicio);

// The places of the registers the update needs, each the first of its code after the one before.
struct TEstruturaEFD {
    size_t r0190 = 0, r0200 = 0, r0990 = 0;
    size_t e001 = 0, e110 = 0, e990 = 0;
    size_t h001 = 0, h990 = 0;
    size_t r9001 = 0;
};

// Checks, before anything is staged or written, that the file holds every register the update
// needs in the order of the layout (0000 first, then 0190, 0200, 0990, E001, E110, E990, H001,
// H990 and 9001), that every line is a register, and that its block H does not already hold a
// restitution inventory (H005 with MOT_INV "02") of the inventory date, which would claim the credit
// a second time; that the blocks copied as they stand (B, C, D, G, K, 1) close with their right count,
// and that the money fields of E110 and of the E116 lines are values the update can read. Throws
// EErroSistema naming the register, or the number of the line in the file (counted in conteudo, the
// bytes the lines were cut from, when given).
TEstruturaEFD VerificarEstrutura(const TLinhas& linhas, const TData& dataInventario,
                                 std::string_view conteudo = {});

// A date of the file (ddmmaaaa) as people read it (dd/mm/aaaa); any other text as it is
std::string DataLegivel(std::string_view ddmmaaaa);

// The reimbursement that the file already declares, in words for a question to the user (Windows-1252):
// the dates of its restitution inventories (H005 with MOT_INV "02"), or, without one, its adjustment
// SP020719 of block E; empty when it declares none.
std::string RessarcimentoDeclarado(const TLinhas& linhas);
// The refusal (Windows-1252) when the lines from "de" up to "ate" hold a restitution inventory (H005 with
// MOT_INV "02") of the inventory date: updating the file again would claim the credit twice. Empty
// otherwise.
std::string RecusaRestituicaoNaData(const TLinhas& linhas, size_t de, size_t ate,
                                    const TData& dataInventario);
// A file on disk read once, as its choice needs it: the refusal of RecusaRestituicaoNaData over the
// whole file, and what RessarcimentoDeclarado says of it; with estrutura, also the refusal of the
// structure checks the update starts with (VerificarEstrutura, VerificarBloco0200), so that a file the
// update would refuse is refused before a calculation is spent on it. Throws EErroSistema when it
// cannot be read.
struct TRessarcimentoNoArquivo {
    std::string recusa;
    std::string declarado;
};
TRessarcimentoNoArquivo RessarcimentoNoArquivo(const std::string& caminho, const TData& dataInventario,
                                               bool estrutura = false);

// An item of the file's 0200 block with the lines under it, kept in the order the new file writes
// them: the 0205, 0206 and 0210 lines, then its 0220 lines, then 0221 and any other child.
struct TItemBloco0200 {
    size_t linha = 0;                         // the 0200 line
    std::vector<std::string_view> antes;      // 0205, 0206, 0210
    std::vector<std::string_view> conversoes; // 0220, in file order
    std::vector<std::string_view> depois;     // 0221 and the rest
};

// The whole 0200 block: every line from the first 0200 while its register is 0200 or a child of
// an item (0205, 0206, 0210, 0220, 0221). fim is the first line after the block.
struct TBloco0200 {
    size_t inicio = 0;
    size_t fim = 0;
    std::vector<TItemBloco0200> itens;
};
TBloco0200 LerBloco0200(const TLinhas& linhas, size_t primeiro0200);

// The file's own faults in its 0200 block, which the new file would repeat: an item code declared twice,
// or two conversions (0220) of an item to one unit with other factors (an identical repeat is no fault).
// Throws EErroSistema naming the lines (counted in conteudo, the bytes the lines were cut from).
void VerificarBloco0200(const TLinhas& linhas, const TBloco0200& bloco, std::string_view conteudo);

// A conversion factor (FAT_CONV, up to six decimals) as a key: the whole part without leading zeros and
// the decimals without trailing ones ("0,000001" keeps them all); empty when it is no number above zero
std::string FatorDeConversao(std::string_view campo);

// The text that a line gives after the separator closing the field at the position: the fields the
// system does not read ("7894900|" after ALIQ_ICMS in a 0200 of a layout with CEST). Empty when
// the line has no field beyond.
std::string_view CamposAlemDe(std::string_view linha, int posicao);

// The line with the field at the position replaced by the value; the other bytes as they were.
// A line with fewer fields comes back unchanged.
std::string TrocarCampo(std::string_view linha, int posicao, std::string_view valor);

// An E111 line of the file and the E112 and E113 lines that stood under it.
struct TAjusteE111 {
    size_t linha = 0;
    std::vector<std::string_view> filhos;
};

// The E110 group of the file: the E110 line and the E111, E112, E113, E115 and E116 lines that
// follow it. fim is the first line after the group.
struct TGrupoE110 {
    size_t e110 = 0;
    std::vector<std::string_view> avulsos; // E112/E113 before any E111 (kept right after E110)
    std::vector<TAjusteE111> ajustes;
    std::vector<std::string_view> e115;
    std::vector<size_t> e116;
    size_t fim = 0;
};
TGrupoE110 LerGrupoE110(const TLinhas& linhas, size_t e110);

} // namespace sped
