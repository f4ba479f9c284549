#pragma once

#include "base/Dinheiro.h"

#include <cstdint>
#include <string>

// The registers of a SPED EFD file that the system stages, one record per line. The fields carry
// the names of the staging table's columns; texts are the file's Latin-1 bytes as they stand.

// 0190: a unit of measure.
struct TUnidadeEFD {
    std::string unid;
    std::string descr;
    bool operator==(const TUnidadeEFD&) const = default;
};

// 0200: an item. Its code is taken to be the ERP's numeric product id.
struct TProdutoEFD {
    int32_t produto_id = 0; // COD_ITEM as a number, 0 when it is not one
    std::string cod_item;
    std::string descr_item;
    std::string cod_barras;
    std::string unid_inv;
    std::string tipo_item;
    std::string cod_ncm;
    std::string cod_gen;
    TDinheiro aliq_icms;
    bool operator==(const TProdutoEFD&) const = default;
};

// 0220: a unit conversion of the item above it.
struct TProdutoConversaoEFD {
    int32_t produto_id = 0; // not in the line: the item's id, set by the caller
    std::string unid_conv;
    int32_t fat_conv = 0;
    bool operator==(const TProdutoConversaoEFD&) const = default;
};

// E110: the assessment of own ICMS.
struct TApuracaoE110 {
    TDinheiro vl_tot_debitos;
    TDinheiro vl_aj_debitos;
    TDinheiro vl_tot_aj_debitos;
    TDinheiro vl_estornos_cred;
    TDinheiro vl_tot_creditos;
    TDinheiro vl_aj_creditos;
    TDinheiro vl_tot_aj_creditos;
    TDinheiro vl_estornos_deb;
    TDinheiro vl_sld_credor_ant;
    TDinheiro vl_sld_apurado;
    TDinheiro vl_tot_ded;
    TDinheiro vl_icms_recolher;
    TDinheiro vl_sld_credor_transportar;
    TDinheiro deb_esp;
    bool operator==(const TApuracaoE110&) const = default;
};

// E111: an adjustment of the assessment.
struct TApuracaoE111 {
    std::string cod_aj_apur;
    std::string descr_compl_aj;
    TDinheiro vl_aj_apur;
    int32_t tipo = 1; // 1 read from the file, 2 the reimbursement credit added by the system
    bool operator==(const TApuracaoE111&) const = default;
};

// E116: an ICMS obligation to pay.
struct TApuracaoE116 {
    std::string cod_or;
    TDinheiro vl_or;
    std::string dt_vcto;
    std::string cod_rec;
    std::string num_proc;
    std::string ind_proc;
    std::string proc;
    std::string txt_compl;
    std::string mes_ref;
    bool operator==(const TApuracaoE116&) const = default;
};
