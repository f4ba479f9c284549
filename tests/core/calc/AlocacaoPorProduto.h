#pragma once

class TdmTorvane;
class TCalculoRessarcimento;

// The allocation one product at a time, as the system once did it: per balance, the product's
// invoices newest first, each row sent as its own INSERT. The tests keep it as the oracle that the
// set-based allocation must equal row for row. Any failing row throws.
void AlocarPorProduto(TdmTorvane& dm, TCalculoRessarcimento& calculo);
