#!/usr/bin/env bash
# Runs ressarcimento-st-cli as a user runs it: a fresh branch database on the private test server
# (RST_DB_HOST, RST_DB_PORT, RST_DB_PASSWORD), the settings files in a folder, the JSON compared
# byte for byte with the committed expected file, and the exit codes and one-line messages of
# the failures.
set -euo pipefail

cli="$1"
aqui="$(cd "$(dirname "$0")" && pwd)"
raiz="$(cd "$aqui/../.." && pwd)"
: "${RST_DB_HOST:?the test server is not configured (run the tests through scripts/test)}"
: "${RST_DB_PORT:?the test server is not configured (run the tests through scripts/test)}"
: "${RST_DB_PASSWORD:?the test server is not configured (run the tests through scripts/test)}"

banco="cli_$$_${RANDOM}"
tmp="$(mktemp -d /tmp/rst-cli.XXXXXX)"
sql() {
  mariadb --no-defaults -uroot -p"$RST_DB_PASSWORD" -h"$RST_DB_HOST" -P"$RST_DB_PORT" \
    --default-character-set=utf8mb4 "$@"
}
trap 'sql -e "DROP DATABASE IF EXISTS $banco" >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT

falhas=0
falhar() { echo "FAIL: $*" >&2; falhas=$((falhas + 1)); }
# the file obtained ($3) must be the expected one ($2) byte for byte; otherwise the message ($1) and the diff
igual_ao_esperado() { cmp -s "$2" "$3" || { falhar "$1"; diff -u "$2" "$3" >&2 || true; }; }

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
# configuracao PASTA HOST PORTA
configuracao() {
  mkdir -p "$1"
  printf '[connection]\r\nDatabaseIP=%s\r\nDatabasename=%s\r\nSenha=%s\r\nDatabasePort=%s\r\n' \
    "$(hex "$2")" "$(hex "$banco")" "$(hex "$RST_DB_PASSWORD")" "$(hex "$3")" >"$1/connection.conf"
  printf '[FilialMatriz]\r\nCodLogica=2\r\n' >"$1/sistema_qor.ini"
}

# executar NOME ARGS...: runs the tool, keeps its exit code, standard output and standard error
executar() {
  local nome="$1"
  shift
  set +e
  "$cli" "$@" >"$tmp/$nome.out" 2>"$tmp/$nome.err"
  echo $? >"$tmp/$nome.rc"
  set -e
}

# falha_de_uma_linha NOME CODIGO MENSAGEM: the run failed with that code and exactly that one line
falha_de_uma_linha() {
  local nome="$1" codigo="$2" mensagem="$3"
  [ "$(cat "$tmp/$nome.rc")" = "$codigo" ] || falhar "$nome: exit code $(cat "$tmp/$nome.rc"), expected $codigo"
  [ "$(wc -l <"$tmp/$nome.err")" = 1 ] || falhar "$nome: standard error is not one line: $(cat "$tmp/$nome.err")"
  [ "$(cat "$tmp/$nome.err")" = "$mensagem" ] ||
    falhar "$nome: message '$(cat "$tmp/$nome.err")', expected '$mensagem'"
  [ ! -s "$tmp/$nome.out" ] || falhar "$nome: wrote to standard output: $(cat "$tmp/$nome.out")"
}

sql -e "CREATE DATABASE $banco CHARACTER SET latin1"
sql "$banco" <"$raiz/erp/schema.sql"
sql "$banco" <"$aqui/fixture.sql"
configuracao "$tmp/config" "$RST_DB_HOST" "$RST_DB_PORT"
esperado="$aqui/esperado.json"

# --- the chosen products, over an existing file ---
printf 'conteudo antigo que precisa sumir por inteiro\n' >"$tmp/saida.json"
executar produtos calcular --data 2016-03-22 --produtos 3,1,2,4,1 --config "$tmp/config" --json "$tmp/saida.json"
[ "$(cat "$tmp/produtos.rc")" = 0 ] || falhar "produtos: exit code $(cat "$tmp/produtos.rc"): $(cat "$tmp/produtos.err")"
igual_ao_esperado "produtos: JSON differs from $esperado" "$esperado" "$tmp/saida.json"
[ ! -s "$tmp/produtos.err" ] || falhar "produtos: standard error not empty (not a terminal): $(cat "$tmp/produtos.err")"
restos=$(find "$tmp" -maxdepth 1 -name '.saida.json.*' | wc -l)
[ "$restos" = 0 ] || falhar "produtos: temporary file left beside the JSON"
cat >"$tmp/resumo.esperado" <<'EOF'
Filial 2, inventário de 22/03/2016
Produtos escolhidos: 4
Produtos apurados: 3
  Estoque regular (0): 1
  Estoque parcialmente comprovado (1): 1
  Estoque não comprovado (2): 1
Total da base do ICMS retido: 153,00
Total a ressarcir: 9,18
1 produto com saldo negativo na data não foi apurado: 4
EOF
igual_ao_esperado "produtos: summary differs" "$tmp/resumo.esperado" "$tmp/produtos.out"

# --- every live product of type P: the same products, the same JSON ---
executar todos calcular --json="$tmp/todos.json" --todos --config="$tmp/config" --data=2016-03-22
[ "$(cat "$tmp/todos.rc")" = 0 ] || falhar "todos: exit code $(cat "$tmp/todos.rc"): $(cat "$tmp/todos.err")"
igual_ao_esperado "todos: JSON differs from $esperado" "$esperado" "$tmp/todos.json"

# --- help ---
executar ajuda --help
[ "$(cat "$tmp/ajuda.rc")" = 0 ] || falhar "ajuda: exit code $(cat "$tmp/ajuda.rc")"
grep -q '^Uso: ressarcimento-st-cli calcular --data AAAA-MM-DD (--produtos ID,ID,... | --todos)' "$tmp/ajuda.out" ||
  falhar "ajuda: no usage line"

# --- wrong command lines: exit 2, one line, nothing written ---
executar data_invalida calcular --data 2016-02-30 --todos --config "$tmp/config" --json "$tmp/nao.json"
falha_de_uma_linha data_invalida 2 'ressarcimento-st-cli: data inválida: "2016-02-30" (informe uma data que exista, no formato AAAA-MM-DD)'
executar data_formato calcular --data 22/02/2016 --todos --config "$tmp/config"
falha_de_uma_linha data_formato 2 'ressarcimento-st-cli: data inválida: "22/02/2016" (informe uma data que exista, no formato AAAA-MM-DD)'
executar opcao calcular --data 2016-02-22 --todos --config "$tmp/config" --filial 3
falha_de_uma_linha opcao 2 'ressarcimento-st-cli: opção desconhecida: --filial'
executar sem_data calcular --todos --config "$tmp/config"
falha_de_uma_linha sem_data 2 'ressarcimento-st-cli: falta a data do inventário: --data AAAA-MM-DD'
executar sem_produtos calcular --data 2016-02-22 --config "$tmp/config"
falha_de_uma_linha sem_produtos 2 'ressarcimento-st-cli: falta a escolha dos produtos: --produtos ID,ID,... ou --todos'
executar sem_valor calcular --todos --data
falha_de_uma_linha sem_valor 2 'ressarcimento-st-cli: a opção --data exige um valor'
executar produto_invalido calcular --data 2016-02-22 --produtos 1,,2
falha_de_uma_linha produto_invalido 2 'ressarcimento-st-cli: produto inválido em --produtos: ""'
executar produto_zero calcular --data 2016-02-22 --produtos 1,0 --config "$tmp/config"
falha_de_uma_linha produto_zero 2 'ressarcimento-st-cli: produto inválido em --produtos: "0"'
executar comando processar --data 2016-02-22 --todos
falha_de_uma_linha comando 2 'ressarcimento-st-cli: comando desconhecido: processar; veja --help'
# the products are named or all of them are taken, never both: one of the two would be left unseen
executar produtos_e_todos calcular --data 2016-02-22 --produtos 1,2 --todos --config "$tmp/config" --json "$tmp/nao.json"
falha_de_uma_linha produtos_e_todos 2 'ressarcimento-st-cli: use --produtos ou --todos, não os dois'
# an option given twice, or a value left out before the next option, is refused, not guessed
executar repetida calcular --data 2016-02-22 --data 2016-02-21 --todos --config "$tmp/config"
falha_de_uma_linha repetida 2 'ressarcimento-st-cli: a opção --data foi informada mais de uma vez'
executar repetida_junto calcular --data 2016-02-22 --todos --config "$tmp/config" --json "$tmp/a.json" --json="$tmp/b.json"
falha_de_uma_linha repetida_junto 2 'ressarcimento-st-cli: a opção --json foi informada mais de uma vez'
(cd "$tmp" && executar valor_opcao calcular --data 2016-02-22 --todos --config "$tmp/config" --json --tempos)
falha_de_uma_linha valor_opcao 2 'ressarcimento-st-cli: a opção --json exige um valor'
[ ! -e "$tmp/--tempos" ] || falhar "valor_opcao: wrote a file named --tempos"
# a switch given a value, an empty file name and a word that is no option are refused, not ignored
executar todos_com_valor calcular --data 2016-02-22 --todos=nao --config "$tmp/config"
falha_de_uma_linha todos_com_valor 2 'ressarcimento-st-cli: a opção --todos não aceita valor'
executar json_vazio calcular --data 2016-02-22 --todos --config "$tmp/config" --json=
falha_de_uma_linha json_vazio 2 'ressarcimento-st-cli: a opção --json exige um nome de arquivo'
executar argumento_solto calcular --data 2016-02-22 --todos --config "$tmp/config" "$tmp/nao.json"
falha_de_uma_linha argumento_solto 2 "ressarcimento-st-cli: argumento inesperado: $tmp/nao.json"
# a settings folder that is not there is a mistyped option, told before any connection is tried
executar config_inexistente calcular --data 2016-02-22 --todos --config "$tmp/nao-existe"
falha_de_uma_linha config_inexistente 2 "ressarcimento-st-cli: a pasta de --config não existe ou não pode ser lida: $tmp/nao-existe"
# the help asked for after the command, or in short, is the help, whatever else is missing
executar ajuda_calcular calcular --help
[ "$(cat "$tmp/ajuda_calcular.rc")" = 0 ] && cmp -s "$tmp/ajuda.out" "$tmp/ajuda_calcular.out" ||
  falhar "ajuda_calcular: exit code $(cat "$tmp/ajuda_calcular.rc"): $(cat "$tmp/ajuda_calcular.err")"
executar ajuda_curta -h
[ "$(cat "$tmp/ajuda_curta.rc")" = 0 ] && cmp -s "$tmp/ajuda.out" "$tmp/ajuda_curta.out" ||
  falhar "ajuda_curta: exit code $(cat "$tmp/ajuda_curta.rc"): $(cat "$tmp/ajuda_curta.err")"
[ ! -e "$tmp/nao.json" ] || falhar "data_invalida: wrote the JSON file"

# --- the regime's two text reports into a folder ---
mkdir -p "$tmp/relatorios"
executar relatorios calcular --data 2016-03-22 --todos --config "$tmp/config" --relatorios "$tmp/relatorios"
[ "$(cat "$tmp/relatorios.rc")" = 0 ] || falhar "relatorios: exit code $(cat "$tmp/relatorios.rc"): $(cat "$tmp/relatorios.err")"
for nome in "Relatório de relação de mercadoria em estoque.txt" "Relatório de memória de cálculo.txt"; do
  [ -s "$tmp/relatorios/$nome" ] || falhar "relatorios: $nome not written"
  grep -q "^Relatório gravado: $tmp/relatorios/$nome\$" "$tmp/relatorios.out" || falhar "relatorios: $nome not named in the summary"
  iconv -f cp1252 -t utf-8 "$tmp/relatorios/$nome" | grep -q "Dipirona 500mg" || falhar "relatorios: $nome lacks the product"
done
# the printed reports as PDF and the spreadsheets, beside the text files
mkdir -p "$tmp/impressos"
# (in a session without a runtime folder, as under cron: nothing is said on standard error)
(
  unset XDG_RUNTIME_DIR
  executar impressos calcular --data 2016-03-22 --todos --config "$tmp/config" --relatorios "$tmp/impressos" --formato "pdf, xlsx ,txt,pdf"
)
[ "$(cat "$tmp/impressos.rc")" = 0 ] || falhar "impressos: exit code $(cat "$tmp/impressos.rc"): $(cat "$tmp/impressos.err")"
[ ! -s "$tmp/impressos.err" ] || falhar "impressos: wrote to standard error: $(cat "$tmp/impressos.err")"
for base in "Relatório de relação de mercadoria em estoque" "Relatório de memória de cálculo"; do
  for ext in pdf xlsx txt; do
    [ -s "$tmp/impressos/$base.$ext" ] || falhar "impressos: $base.$ext not written"
    grep -q "^Relatório gravado: $tmp/impressos/$base.$ext\$" "$tmp/impressos.out" || falhar "impressos: $base.$ext not named in the summary"
  done
  pdftotext "$tmp/impressos/$base.pdf" - | grep -q "Dipirona 500mg" || falhar "impressos: $base.pdf lacks the product"
  pdfinfo "$tmp/impressos/$base.pdf" | grep -q "^Pages: *1\$" || falhar "impressos: $base.pdf is not one page"
done
# a format repeated in the list is written once: two reports in three formats
[ "$(grep -c '^Relatório gravado: ' "$tmp/impressos.out")" = 6 ] || falhar "impressos: $(cat "$tmp/impressos.out")"
executar formato calcular --data 2016-03-22 --todos --config "$tmp/config" --relatorios "$tmp/relatorios" --formato txt,doc
falha_de_uma_linha formato 2 'ressarcimento-st-cli: formato de relatório não disponível: "doc" (use txt, pdf ou xlsx)'
executar formato_vazio calcular --data 2016-03-22 --todos --config "$tmp/config" --relatorios "$tmp/relatorios" --formato txt,
falha_de_uma_linha formato_vazio 2 'ressarcimento-st-cli: formato de relatório não disponível: "" (use txt, pdf ou xlsx)'

# --- the command line's guards ---
executar futuro calcular --data 2099-01-01 --todos --config "$tmp/config" --json "$tmp/nao.json"
falha_de_uma_linha futuro 2 'ressarcimento-st-cli: a data do inventário 2099-01-01 é posterior à data atual; informe uma data menor ou igual à atual'
# today itself is no later date: the stock of today is calculated, as in the wizard
hoje="$(date +%F)"
executar hoje calcular --data "$hoje" --produtos 1 --config "$tmp/config"
if [ "$(date +%F)" = "$hoje" ]; then # (a run across midnight proves nothing)
  [ "$(cat "$tmp/hoje.rc")" = 0 ] || falhar "hoje: exit code $(cat "$tmp/hoje.rc"): $(cat "$tmp/hoje.err")"
  grep -qxF "Filial 2, inventário de $(date +%d/%m/%Y)" "$tmp/hoje.out" || falhar "hoje: summary: $(cat "$tmp/hoje.out")"
fi
# unknown, deleted, and a service (type "S"), which the wizard's search never lists either
executar desconhecidos calcular --data 2016-03-22 --produtos 1,99999,5,6,99999 --config "$tmp/config" --json "$tmp/nao.json"
falha_de_uma_linha desconhecidos 2 'ressarcimento-st-cli: produto(s) inexistente(s), apagado(s) ou de outro tipo que não "P" no ERP em --produtos: 99999, 5, 6'
# without --config the settings are looked for beside the program, and the message says how to point elsewhere
mkdir -p "$tmp/programa"
cp "$cli" "$tmp/programa/"
(cli="$tmp/programa/$(basename "$cli")" && executar sem_config calcular --data 2016-03-22 --todos --json "$tmp/nao.json")
falha_de_uma_linha sem_config 1 "ressarcimento-st-cli: arquivo connection.conf não encontrado em $tmp/programa (indique com --config a pasta dos arquivos de configuração da filial)"
mkdir -p "$tmp/sem_conf"
executar sem_conf calcular --data 2016-03-22 --todos --config "$tmp/sem_conf" --json "$tmp/nao.json"
falha_de_uma_linha sem_conf 1 "ressarcimento-st-cli: arquivo connection.conf não encontrado em $tmp/sem_conf (confira a pasta indicada em --config: é a dos arquivos de configuração da filial)"
# a host typed in plain text is no host: refused naming the key, before any connection is tried
printf '[connection]\r\nDatabaseIP=192.168.0.10\r\nDatabasename=%s\r\n' "$(hex "$banco")" >"$tmp/sem_conf/connection.conf"
executar conf_sem_ip calcular --data 2016-03-22 --todos --config "$tmp/sem_conf" --json "$tmp/nao.json"
falha_de_uma_linha conf_sem_ip 1 "ressarcimento-st-cli: O arquivo connection.conf da pasta $tmp/sem_conf informa em DatabaseIP um valor que não está em hexadecimal (cada caractere em dois dígitos: \"ab\" é 6162)."
configuracao "$tmp/filial_nenhuma" "$RST_DB_HOST" "$RST_DB_PORT"
printf '[FilialMatriz]\r\nCodLogica=77\r\n' >"$tmp/filial_nenhuma/sistema_qor.ini"
executar filial_nenhuma calcular --data 2016-03-22 --todos --config "$tmp/filial_nenhuma" --json "$tmp/nao.json"
falha_de_uma_linha filial_nenhuma 1 "ressarcimento-st-cli: A filial 77 informada em sistema_qor.ini (pasta $tmp/filial_nenhuma) não existe no banco de dados."
rm "$tmp/filial_nenhuma/sistema_qor.ini"
executar filial_sem_ini calcular --data 2016-03-22 --todos --config "$tmp/filial_nenhuma" --json "$tmp/nao.json"
falha_de_uma_linha filial_sem_ini 1 "ressarcimento-st-cli: O arquivo sistema_qor.ini não foi encontrado na pasta $tmp/filial_nenhuma. Copie para essa pasta o sistema_qor.ini da filial, que informa o número da filial (CodLogica, na seção [FilialMatriz])."
# a settings file that is there but cannot be read is told with the reason, not as a file without keys
mkdir "$tmp/filial_nenhuma/sistema_qor.ini"
executar ini_ilegivel calcular --data 2016-03-22 --todos --config "$tmp/filial_nenhuma" --json "$tmp/nao.json"
falha_de_uma_linha ini_ilegivel 1 "ressarcimento-st-cli: Não foi possível ler o arquivo $tmp/filial_nenhuma/sistema_qor.ini: o caminho é uma pasta"
mkdir -p "$tmp/conf_ciclo"
ln -s connection.conf "$tmp/conf_ciclo/connection.conf"
executar conf_ciclo calcular --data 2016-03-22 --todos --config "$tmp/conf_ciclo" --json "$tmp/nao.json"
falha_de_uma_linha conf_ciclo 1 "ressarcimento-st-cli: Não foi possível ler o arquivo $tmp/conf_ciclo/connection.conf: os atalhos (links) do caminho formam um ciclo"
mkdir -p "$tmp/conf_pasta/connection.conf"
executar conf_pasta calcular --data 2016-03-22 --todos --config "$tmp/conf_pasta" --json "$tmp/nao.json"
falha_de_uma_linha conf_pasta 1 "ressarcimento-st-cli: Não foi possível ler o arquivo $tmp/conf_pasta/connection.conf: o caminho é uma pasta"
[ ! -e "$tmp/nao.json" ] || falhar "guards: wrote the JSON file"
# a JSON file that could not be written at the end is refused before the calculation
executar json_pasta calcular --data 2016-03-22 --produtos 1 --config "$tmp/config" --json "$tmp/nao-existe/x.json"
falha_de_uma_linha json_pasta 2 "ressarcimento-st-cli: a pasta do arquivo de --json não existe ou não pode ser lida: $tmp/nao-existe"
executar json_e_pasta calcular --data 2016-03-22 --produtos 1 --config "$tmp/config" --json "$tmp/config"
falha_de_uma_linha json_e_pasta 2 "ressarcimento-st-cli: o arquivo de --json é uma pasta: $tmp/config"
executar formato_sem_pasta calcular --data 2016-03-22 --produtos 1 --config "$tmp/config" --formato pdf
falha_de_uma_linha formato_sem_pasta 2 "ressarcimento-st-cli: --formato só vale com --relatorios"
# a folder that cannot be read (a loop of links) is refused in one line, not by a crash
ln -sfn laco2 "$tmp/laco1"
ln -sfn laco1 "$tmp/laco2"
executar pasta_laco calcular --data 2016-03-22 --produtos 1 --config "$tmp/config" --relatorios "$tmp/laco1"
falha_de_uma_linha pasta_laco 2 "ressarcimento-st-cli: a pasta de --relatorios não existe ou não pode ser lida: $tmp/laco1"
# a summary that cannot be written is a failure
set +e
"$cli" calcular --data 2016-03-22 --produtos 1 --config "$tmp/config" >/dev/full 2>"$tmp/cheio.err"
echo $? >"$tmp/cheio.rc"
set -e
[ "$(cat "$tmp/cheio.rc")" = 1 ] || falhar "cheio: exit code $(cat "$tmp/cheio.rc") writing the summary to a full device"
grep -q "não foi possível escrever o resumo" "$tmp/cheio.err" || falhar "cheio: $(cat "$tmp/cheio.err")"

# --- a server nobody answers on: exit 1, the connection message on one line ---
porta_fechada=1
configuracao "$tmp/inacessivel" 127.0.0.1 "$porta_fechada"
executar inacessivel calcular --data 2016-03-22 --todos --config "$tmp/inacessivel" --json "$tmp/nao.json"
[ "$(cat "$tmp/inacessivel.rc")" = 1 ] || falhar "inacessivel: exit code $(cat "$tmp/inacessivel.rc"), expected 1"
[ "$(wc -l <"$tmp/inacessivel.err")" = 1 ] || falhar "inacessivel: standard error is not one line: $(cat "$tmp/inacessivel.err")"
grep -q "^ressarcimento-st-cli: Não foi possível conectar no banco de dados local. Erro: .*127.0.0.1" "$tmp/inacessivel.err" ||
  falhar "inacessivel: message '$(cat "$tmp/inacessivel.err")'"
[ ! -e "$tmp/nao.json" ] || falhar "inacessivel: wrote the JSON file"

# --- a statement of the calculation fails on the server: exit 1 with the server's message, nothing
# written and no summary (a product's documents are never dropped silently) ---
sql "$banco" -e "ALTER TABLE nota_fiscal_item RENAME TO nota_fiscal_item_fora"
executar falha_servidor calcular --data 2016-03-22 --todos --config "$tmp/config" --json "$tmp/falha.json"
sql "$banco" -e "ALTER TABLE nota_fiscal_item_fora RENAME TO nota_fiscal_item"
[ "$(cat "$tmp/falha_servidor.rc")" = 1 ] || falhar "falha_servidor: exit code $(cat "$tmp/falha_servidor.rc"), expected 1"
grep -q "^ressarcimento-st-cli: Table '$banco.nota_fiscal_item' doesn't exist$" "$tmp/falha_servidor.err" ||
  falhar "falha_servidor: message '$(cat "$tmp/falha_servidor.err")'"
[ ! -s "$tmp/falha_servidor.out" ] || falhar "falha_servidor: printed a summary: $(cat "$tmp/falha_servidor.out")"
[ ! -e "$tmp/falha.json" ] || falhar "falha_servidor: wrote the JSON file"
[ -z "$(ls -A "$tmp" | grep '^\.falha.json')" ] || falhar "falha_servidor: left a temporary file"

# --- --tempos: one line per phase on standard error, the summary as usual ---
executar tempos calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --tempos
[ "$(cat "$tmp/tempos.rc")" = 0 ] || falhar "tempos: exit code $(cat "$tmp/tempos.rc"): $(cat "$tmp/tempos.err")"
[ "$(grep -c '^tempo: .*: [0-9.]* s$' "$tmp/tempos.err")" = 4 ] || falhar "tempos: $(cat "$tmp/tempos.err")"

# --- more than one product left out for a negative balance: all of them named, in order ---
sql "$banco" -e "INSERT INTO movment (filial_id, produto_id, e_s, quanti_uni, data_hora, oper) VALUES (2, 3, 'E', 10, '2016-03-24 09:00:00', 1)"
executar negativos calcular --data 2016-03-22 --produtos 4,1,3,2 --config "$tmp/config"
sql "$banco" -e "DELETE FROM movment WHERE produto_id = 3 AND quanti_uni = 10"
[ "$(cat "$tmp/negativos.rc")" = 0 ] || falhar "negativos: exit code $(cat "$tmp/negativos.rc"): $(cat "$tmp/negativos.err")"
cat >"$tmp/negativos.esperado" <<'EOF'
Filial 2, inventário de 22/03/2016
Produtos escolhidos: 4
Produtos apurados: 2
  Estoque regular (0): 1
  Estoque parcialmente comprovado (1): 1
  Estoque não comprovado (2): 0
Total da base do ICMS retido: 153,00
Total a ressarcir: 9,18
2 produtos com saldo negativo na data não foram apurados: 3, 4
EOF
igual_ao_esperado "negativos: summary differs" "$tmp/negativos.esperado" "$tmp/negativos.out"

# --- --sped: the month's SPED file checked, updated and saved; the input only read ---
cnpj="$(sql -N "$banco" -e "SELECT REPLACE(REPLACE(REPLACE(cgc, '.', ''), '/', ''), '-', '') FROM filial WHERE filial_id = 2")"
sed -e "s/12345678000295/$cnpj/" -e 's/01122015/01032016/g' -e 's/31122015/31032016/g' \
  "$raiz/tests/fixtures/sped/entrada.txt" >"$tmp/SPED-MARCO.txt"
cp "$tmp/SPED-MARCO.txt" "$tmp/SPED-MARCO.original"
mkdir -p "$tmp/sped-saida"
executar sped calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida-pasta "$tmp/sped-saida" --json "$tmp/sped.json"
[ "$(cat "$tmp/sped.rc")" = 0 ] || falhar "sped: exit code $(cat "$tmp/sped.rc"): $(cat "$tmp/sped.err")"
gravado="$tmp/sped-saida/EFD00220160301201603310.TXT"
grep -qxF "Arquivo de SPED gravado: $gravado" "$tmp/sped.out" || falhar "sped: path not printed: $(cat "$tmp/sped.out")"
grep -qxF "Crédito de ressarcimento (E111 SP020719): 9,18" "$tmp/sped.out" || falhar "sped: credit: $(cat "$tmp/sped.out")"
# the restitution inventory's value is the stock's (102,50 + 80,00), as the file's H005 carries it
grep -qxF "Valor do inventário de restituição (H005 VL_INV): 182,50" "$tmp/sped.out" || falhar "sped: VL_INV: $(cat "$tmp/sped.out")"
grep -q '"sped": {"arquivo": ".*EFD00220160301201603310.TXT", "credito": "9.18", "vl_inv": "182.50"}' "$tmp/sped.json" ||
  falhar "sped: not in the JSON: $(tail -3 "$tmp/sped.json")"
cmp -s "$tmp/SPED-MARCO.txt" "$tmp/SPED-MARCO.original" || falhar "sped: the input file was changed"
python3 "$raiz/../shared/tools/sped-check" "$gravado" --written --original "$tmp/SPED-MARCO.txt" --quiet ||
  falhar "sped: the file written does not pass sped-check"
LC_ALL=C grep -q '^|E111|SP020719|.*|9,18|' "$gravado" && [ "$(tail -c 2 "$gravado" | od -An -c | tr -d ' ')" = '\r\n' ] || falhar "sped: no reimbursement adjustment in block E"
LC_ALL=C grep -q '^|H005|22032016|182,50|02|' "$gravado" || falhar "sped: no restitution inventory of 182,50 in block H"
# an updated file already there (sent, perhaps) is not replaced unless asked for
cp "$gravado" "$tmp/gravado.antes"
executar sped_existente calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida-pasta "$tmp/sped-saida"
falha_de_uma_linha sped_existente 2 "ressarcimento-st-cli: o arquivo de SPED atualizado já existe: $gravado; para substituí-lo, use --substituir"
cmp -s "$gravado" "$tmp/gravado.antes" || falhar "sped_existente: the existing file was changed"
printf 'outro\n' >"$gravado"
executar sped_substituir calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida-pasta "$tmp/sped-saida" --substituir
[ "$(cat "$tmp/sped_substituir.rc")" = 0 ] || falhar "sped_substituir: $(cat "$tmp/sped_substituir.err")"
cmp -s "$gravado" "$tmp/gravado.antes" || falhar "sped_substituir: the file was not replaced by the update"
executar substituir_sem_sped calcular --data 2016-03-23 --todos --config "$tmp/config" --substituir
falha_de_uma_linha substituir_sem_sped 2 "ressarcimento-st-cli: --substituir só vale com --sped"
# the same file named with --saida; over the input itself it is refused and the input is kept
executar sped_saida calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida "$tmp/novo.txt"
cmp -s "$tmp/novo.txt" "$gravado" || falhar "sped_saida: differs from the file saved under the proposed name"
# with the reports as well: the summary names the updated file once, and as the SPED file, not as a report
mkdir -p "$tmp/rel-sped"
executar sped_relatorios calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida "$tmp/rel-sped/novo.txt" --relatorios "$tmp/rel-sped"
[ "$(cat "$tmp/sped_relatorios.rc")" = 0 ] || falhar "sped_relatorios: $(cat "$tmp/sped_relatorios.err")"
[ "$(grep -c '^Relatório gravado: ' "$tmp/sped_relatorios.out")" = 2 ] && [ "$(grep -c 'novo.txt' "$tmp/sped_relatorios.out")" = 1 ] ||
  falhar "sped_relatorios: $(cat "$tmp/sped_relatorios.out")"
cmp -s "$tmp/rel-sped/novo.txt" "$gravado" || falhar "sped_relatorios: differs from the file saved under the proposed name"
# a file updated before for another date of the month claims once more only when asked for
executar sped_outra calcular --data 2016-03-23 --produtos 1,2 --config "$tmp/config" --sped "$tmp/novo.txt" \
  --saida "$tmp/outra.txt"
falha_de_uma_linha sped_outra 2 "ressarcimento-st-cli: o arquivo de --sped já declara ressarcimento de ICMS ST: inventário de restituição (H005 com motivo 02) em 22/03/2016; para declarar mais um no mesmo mês, use --outra-restituicao"
[ ! -e "$tmp/outra.txt" ] || falhar "sped_outra: a refused run wrote the output file"
executar sped_outra_aceita calcular --data 2016-03-23 --produtos 1,2 --config "$tmp/config" --sped "$tmp/novo.txt" \
  --saida "$tmp/outra.txt" --outra-restituicao
[ "$(cat "$tmp/sped_outra_aceita.rc")" = 0 ] || falhar "sped_outra_aceita: $(cat "$tmp/sped_outra_aceita.err")"
[ "$(LC_ALL=C grep -c '^|H005|2[23]032016|.*|02|' "$tmp/outra.txt")" = 2 ] || falhar "sped_outra_aceita: not two restitution inventories"
python3 "$raiz/../shared/tools/sped-check" "$tmp/outra.txt" --written --original "$tmp/novo.txt" --quiet ||
  falhar "sped_outra_aceita: the file written does not pass sped-check"
# updated before for this same date: refused before the calculation, even when another one is asked for
executar sped_mesma_data calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/novo.txt" \
  --saida "$tmp/mesma.txt" --outra-restituicao
falha_de_uma_linha sped_mesma_data 2 "ressarcimento-st-cli: O arquivo de SPED não pode ser atualizado: o bloco H já contém um inventário de restituição (H005 com motivo 02) em 22/03/2016. Atualizá-lo de novo declararia o crédito duas vezes; escolha o arquivo original do mês."
[ ! -e "$tmp/mesma.txt" ] || falhar "sped_mesma_data: a refused run wrote the output file"
executar outra_sem_sped calcular --data 2016-03-23 --todos --config "$tmp/config" --outra-restituicao
falha_de_uma_linha outra_sem_sped 2 "ressarcimento-st-cli: --outra-restituicao só vale com --sped"
executar sped_original calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida "$tmp/../$(basename "$tmp")/SPED-MARCO.txt"
falha_de_uma_linha sped_original 2 "ressarcimento-st-cli: o arquivo de --saida não pode ser o arquivo de --sped, que só é lido"
cmp -s "$tmp/SPED-MARCO.txt" "$tmp/SPED-MARCO.original" || falhar "sped_original: the input file was changed"
# a file whose structure the update would refuse is refused before the calculation (no phase timed)
sed -e 's/^|E100|01032016|31032016|\r$/|E100|01032016|15032016|\r\n|E100|16032016|31032016|\r/' \
  "$tmp/SPED-MARCO.txt" >"$tmp/SPED-DOIS-PERIODOS.txt"
executar sped_dois_periodos calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-DOIS-PERIODOS.txt" --saida "$tmp/dois-periodos-novo.txt" --tempos
falha_de_uma_linha sped_dois_periodos 2 "ressarcimento-st-cli: O arquivo de SPED não pode ser atualizado: o bloco E tem 2 períodos de apuração do ICMS (registros E100 nas linhas 32, 33), e a atualização só lança o crédito de ressarcimento num arquivo de um período: com mais de um, ela não saberia em qual lançá-lo nem levar o saldo de um período ao seguinte. Lance o crédito no sistema que gerou o arquivo."
[ ! -e "$tmp/dois-periodos-novo.txt" ] || falhar "sped_dois_periodos: the output file was written"
# and so is a fault of the items' block (two factors for one unit of an item)
sed -e 's/^\(|0220|CX|12|7891000012047|\)\r$/\1\r\n|0220|CX|10||\r/' "$tmp/SPED-MARCO.txt" >"$tmp/SPED-DUAS-CONVERSOES.txt"
executar sped_duas_conversoes calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-DUAS-CONVERSOES.txt" --saida "$tmp/duas-conversoes-novo.txt" --tempos
falha_de_uma_linha sped_duas_conversoes 2 "ressarcimento-st-cli: O arquivo de SPED não pode ser atualizado: o item 1203 tem duas conversões (0220) para a unidade CX, nas linhas 14 e 15, e o arquivo admite uma só por unidade. Corrija o arquivo ou gere-o de novo."
[ ! -e "$tmp/duas-conversoes-novo.txt" ] || falhar "sped_duas_conversoes: the output file was written"
# an output that could not be written at the end is refused before the calculation
executar saida_pasta_inexistente calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/nao-existe/novo.txt"
falha_de_uma_linha saida_pasta_inexistente 2 "ressarcimento-st-cli: a pasta do arquivo de --saida não existe ou não pode ser lida: $tmp/nao-existe"
executar saida_pasta_nenhuma calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida-pasta "$tmp/nao-existe"
falha_de_uma_linha saida_pasta_nenhuma 2 "ressarcimento-st-cli: a pasta de --saida-pasta não existe ou não pode ser lida: $tmp/nao-existe"
executar saida_e_pasta calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/sped-saida"
falha_de_uma_linha saida_e_pasta 2 "ressarcimento-st-cli: o arquivo de --saida é uma pasta: $tmp/sped-saida"
executar saida_vazia calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida=
falha_de_uma_linha saida_vazia 2 "ressarcimento-st-cli: a opção --saida exige um nome de arquivo"
# an updated file that could not be written at the end is refused before the calculation
printf 'protegido\n' >"$tmp/protegido.txt"
chmod 444 "$tmp/protegido.txt"
executar saida_somente_leitura calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/protegido.txt" --substituir --tempos
falha_de_uma_linha saida_somente_leitura 2 "ressarcimento-st-cli: o arquivo de --saida já existe e é somente leitura: $tmp/protegido.txt"
[ "$(cat "$tmp/protegido.txt")" = protegido ] || falhar "saida_somente_leitura: the read-only file was changed"
executar json_somente_leitura calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/json-ro-novo.txt" --json "$tmp/protegido.txt"
falha_de_uma_linha json_somente_leitura 2 "ressarcimento-st-cli: o arquivo de --json já existe e é somente leitura: $tmp/protegido.txt"
[ ! -e "$tmp/json-ro-novo.txt" ] || falhar "json_somente_leitura: the SPED file was written"
# a device or a pipe would be replaced by a plain file: refused before anything is written
executar json_nao_comum calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/json-dev-novo.txt" --json /dev/null
falha_de_uma_linha json_nao_comum 2 "ressarcimento-st-cli: o arquivo de --json não é um arquivo comum: /dev/null"
[ ! -e "$tmp/json-dev-novo.txt" ] || falhar "json_nao_comum: the SPED file was written"
executar saida_nao_comum calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida /dev/null --substituir
falha_de_uma_linha saida_nao_comum 2 "ressarcimento-st-cli: o arquivo de --saida não é um arquivo comum: /dev/null"
# the regime's reports are written after the SPED file: one that could not be written is refused before
# anything is, and a report of the other regime, which this branch does not write, is no concern
mkdir -p "$tmp/rel-ro"
printf 'antigo\n' >"$tmp/rel-ro/Relatório de memória de cálculo.txt"
chmod 444 "$tmp/rel-ro/Relatório de memória de cálculo.txt"
printf 'outro\n' >"$tmp/rel-ro/Relatório de apuração.txt"
chmod 444 "$tmp/rel-ro/Relatório de apuração.txt"
executar relatorio_somente_leitura calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/rel-ro-novo.txt" --relatorios "$tmp/rel-ro"
falha_de_uma_linha relatorio_somente_leitura 2 "ressarcimento-st-cli: o relatório já existe e é somente leitura: $tmp/rel-ro/Relatório de memória de cálculo.txt"
[ ! -e "$tmp/rel-ro-novo.txt" ] && [ ! -e "$tmp/rel-ro/Relatório de relação de mercadoria em estoque.txt" ] ||
  falhar "relatorio_somente_leitura: a file was written"
chmod 644 "$tmp/rel-ro/Relatório de memória de cálculo.txt"
executar relatorio_outro_regime calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --relatorios "$tmp/rel-ro"
[ "$(cat "$tmp/relatorio_outro_regime.rc")" = 0 ] ||
  falhar "relatorio_outro_regime: exit code $(cat "$tmp/relatorio_outro_regime.rc"): $(cat "$tmp/relatorio_outro_regime.err")"
[ "$(cat "$tmp/rel-ro/Relatório de apuração.txt")" = outro ] || falhar "relatorio_outro_regime: the other regime's file was changed"
cp "$tmp/rel-ro/Relatório de memória de cálculo.txt" "$tmp/memoria-antes.txt"
executar json_relatorio calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --json "$tmp/rel-ro/Relatório de memória de cálculo.txt" --relatorios "$tmp/rel-ro"
falha_de_uma_linha json_relatorio 2 "ressarcimento-st-cli: o arquivo de --json seria gravado sobre um relatório de --relatorios: $tmp/rel-ro/Relatório de memória de cálculo.txt"
cmp -s "$tmp/memoria-antes.txt" "$tmp/rel-ro/Relatório de memória de cálculo.txt" ||
  falhar "json_relatorio: the report was changed"
# a workbook is put together in the system's temporary folder: one that cannot be used is told before
# anything is written
mkdir -p "$tmp/rel-pl"
TMPDIR="$tmp/nao-existe" executar planilha_temporaria calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/rel-pl-novo.txt" --relatorios "$tmp/rel-pl" --formato txt,xlsx
falha_de_uma_linha planilha_temporaria 2 "ressarcimento-st-cli: Não foi possível gravar a planilha \"$tmp/rel-pl/Relatório de relação de mercadoria em estoque.xlsx\": erro no arquivo temporário da pasta \"$tmp/nao-existe\": pasta ou arquivo não encontrado"
[ ! -e "$tmp/rel-pl-novo.txt" ] && [ -z "$(ls -A "$tmp/rel-pl")" ] || falhar "planilha_temporaria: a file was written"
mkdir -p "$tmp/proposto-pasta/EFD00220160301201603310.TXT"
executar proposto_pasta calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida-pasta "$tmp/proposto-pasta" --substituir
falha_de_uma_linha proposto_pasta 2 "ressarcimento-st-cli: o arquivo de SPED atualizado é uma pasta: $tmp/proposto-pasta/EFD00220160301201603310.TXT"
# the standard name in the folder of the file chosen (updated before, for another date) is that file
mkdir -p "$tmp/segunda"
cp "$gravado" "$tmp/segunda/EFD00220160301201603310.TXT"
executar proposto_entrada calcular --data 2016-03-23 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/segunda/EFD00220160301201603310.TXT" --saida-pasta "$tmp/segunda" --outra-restituicao --substituir --tempos
falha_de_uma_linha proposto_entrada 2 "ressarcimento-st-cli: o arquivo de SPED atualizado seria gravado sobre o arquivo de --sped, que só é lido: $tmp/segunda/EFD00220160301201603310.TXT; escolha outra pasta em --saida-pasta ou um nome em --saida"
cmp -s "$tmp/segunda/EFD00220160301201603310.TXT" "$gravado" || falhar "proposto_entrada: the input file was changed"
# a failure in the middle of a step, on a terminal: the error is a line of its own, not glued to the bar
# (an NCM that lost a digit in the ERP, which only the update's writing of block 0 finds)
sql "$banco" -e "UPDATE produto SET ncm = '3004909' WHERE produto_id = 1"
set +e
script -qec "'$cli' calcular --data 2016-03-22 --produtos 1,2 --config '$tmp/config' --sped '$tmp/SPED-MARCO.txt' --saida '$tmp/estranho-novo.txt'" \
  /dev/null >"$tmp/terminal.out" 2>&1
echo $? >"$tmp/terminal.rc"
set -e
sql "$banco" -e "UPDATE produto SET ncm = '' WHERE produto_id = 1"
[ "$(cat "$tmp/terminal.rc")" = 1 ] || falhar "terminal: exit code $(cat "$tmp/terminal.rc"): $(cat "$tmp/terminal.out")"
grep -q '\[#*\.*\] *[0-9]*%' "$tmp/terminal.out" || falhar "terminal: no progress bar drawn: $(cat "$tmp/terminal.out")"
# each step's bar starts in the same column, whatever the length of its label (in characters)
python3 -c 'import re, sys
partes = re.split("[\r\n]", open(sys.argv[1], encoding="utf-8").read())
sys.exit(len({p.index(" [") for p in partes if re.search(r" \[[#.]*\] +[0-9]+%", p)}) != 1)' "$tmp/terminal.out" ||
  falhar "terminal: the bars do not line up: $(tr '\r' '\n' <"$tmp/terminal.out" | grep '%')"
tr -d '\r' <"$tmp/terminal.out" | grep -q "^ressarcimento-st-cli: .*não tem 8 algarismos" ||
  falhar "terminal: the error does not start its own line: $(tr '\r' '~' <"$tmp/terminal.out" | tail -2)"
[ ! -e "$tmp/estranho-novo.txt" ] || falhar "terminal: a file was written"
# a stray line in the file is refused before the calculation
sed -e '3a\
\f' "$tmp/SPED-MARCO.txt" >"$tmp/estranho.txt"
executar estranho calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/estranho.txt" \
  --saida "$tmp/estranho-novo.txt" --tempos
falha_de_uma_linha estranho 2 'ressarcimento-st-cli: O arquivo de SPED não pode ser atualizado: a linha 4 do arquivo não é um registro: todo registro começa com "|", o seu código (como C170) e "|". Corrija a linha ou gere o arquivo de novo.'
[ ! -e "$tmp/estranho-novo.txt" ] || falhar "estranho: a file was written"
# the checks of the chosen file refuse before anything is calculated
sed -e 's/01032016/01022016/' "$tmp/SPED-MARCO.txt" >"$tmp/outro-mes.txt"
executar sped_mes calcular --data 2016-03-22 --todos --config "$tmp/config" --sped "$tmp/outro-mes.txt" --saida "$tmp/x.txt"
falha_de_uma_linha sped_mes 2 "ressarcimento-st-cli: O arquivo selecionado não é um arquivo de SPED ICMS válido ou o período é diferente da data de inventário informada."
cp "$tmp/SPED-MARCO.txt" "$tmp/SPED-MARCO.bak"
executar sped_ext calcular --data 2016-03-22 --todos --config "$tmp/config" --sped "$tmp/SPED-MARCO.bak" --saida "$tmp/x.txt"
falha_de_uma_linha sped_ext 2 "ressarcimento-st-cli: O arquivo selecionado não é um arquivo .TXT válido."
executar sped_falta calcular --data 2016-03-22 --todos --config "$tmp/config" --sped "$tmp/nao-existe.txt" --saida "$tmp/x.txt"
falha_de_uma_linha sped_falta 2 "ressarcimento-st-cli: O arquivo não existe. Informe um arquivo de SPED válido."
executar sped_sem_saida calcular --data 2016-03-22 --todos --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt"
falha_de_uma_linha sped_sem_saida 2 "ressarcimento-st-cli: a opção --sped exige --saida ARQUIVO ou --saida-pasta PASTA (uma delas)"
# both destinations: one of them would be left unwritten unseen
mkdir -p "$tmp/duas-saidas"
executar sped_duas_saidas calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida "$tmp/duas-saidas/novo.txt" --saida-pasta "$tmp/duas-saidas"
falha_de_uma_linha sped_duas_saidas 2 "ressarcimento-st-cli: a opção --sped exige --saida ARQUIVO ou --saida-pasta PASTA (uma delas)"
[ -z "$(ls -A "$tmp/duas-saidas")" ] || falhar "sped_duas_saidas: a file was written"
# a destination of the updated SPED file without --sped: no file would be updated, and the run would end
# as if it had been
executar saida_sem_sped calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --saida "$tmp/duas-saidas/novo.txt"
falha_de_uma_linha saida_sem_sped 2 "ressarcimento-st-cli: --saida e --saida-pasta só valem com --sped"
executar saida_pasta_sem_sped calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --saida-pasta "$tmp/duas-saidas"
falha_de_uma_linha saida_pasta_sem_sped 2 "ressarcimento-st-cli: --saida e --saida-pasta só valem com --sped"
[ -z "$(ls -A "$tmp/duas-saidas")" ] || falhar "saida_sem_sped: a file was written"
# a branch of the simplified regime claims nothing in the SPED file: refused before the calculation
sql "$banco" -e "UPDATE filial SET cod_regime_tribut = 'SN' WHERE filial_id = 2"
executar sped_sn calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" --saida "$tmp/x.txt"
sql "$banco" -e "UPDATE filial SET cod_regime_tribut = NULL WHERE filial_id = 2"
falha_de_uma_linha sped_sn 2 "ressarcimento-st-cli: a filial 2 é do Simples Nacional: o ressarcimento não se declara no arquivo de SPED; use os relatórios (--relatorios)"
[ ! -e "$tmp/x.txt" ] || falhar "sped: a refused run wrote the output file"
# a report of the run never replaces the new SPED file or the month's one
executar saida_relatorio calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida "$tmp/sped-saida/Relatório de memória de cálculo.pdf" --relatorios "$tmp/sped-saida" --formato txt,pdf
falha_de_uma_linha saida_relatorio 2 "ressarcimento-st-cli: --saida e um relatório de --relatorios não podem ser o mesmo arquivo: $tmp/sped-saida/Relatório de memória de cálculo.pdf"
cp "$tmp/SPED-MARCO.txt" "$tmp/Relatório de memória de cálculo.txt"
executar sped_relatorio calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/Relatório de memória de cálculo.txt" --saida "$tmp/x.txt" --relatorios "$tmp"
falha_de_uma_linha sped_relatorio 2 "ressarcimento-st-cli: o arquivo de --sped, que só é lido, seria substituído por um relatório: $tmp/Relatório de memória de cálculo.txt"
[ ! -e "$tmp/x.txt" ] || falhar "saida_relatorio: a refused run wrote the output file"
# nothing to reimburse (the gauze has no invoice with retained ICMS): the file is not updated
executar sped_nada calcular --data 2016-03-22 --produtos 4 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida "$tmp/x.txt" --json "$tmp/nada.json"
falha_de_uma_linha sped_nada 1 "ressarcimento-st-cli: Não há item para restituição de ICMS Retido. O arquivo de SPED não foi atualizado e nada foi gravado."
[ ! -e "$tmp/x.txt" ] && [ ! -e "$tmp/nada.json" ] || falhar "sped_nada: a file was written"
# the JSON never goes over the month's file nor over the new one
executar json_sobre_sped calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida-pasta "$tmp/sped-saida" --json "$tmp/../$(basename "$tmp")/SPED-MARCO.txt"
falha_de_uma_linha json_sobre_sped 2 "ressarcimento-st-cli: o arquivo de --json não pode ser o arquivo de --sped, que só é lido"
executar json_sobre_saida calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" --sped "$tmp/SPED-MARCO.txt" \
  --saida "$tmp/y.txt" --json "$tmp/y.txt"
falha_de_uma_linha json_sobre_saida 2 "ressarcimento-st-cli: --json e --saida não podem ser o mesmo arquivo"
[ ! -e "$tmp/y.txt" ] || falhar "json_sobre_saida: wrote the output file"
# the new file under its proposed name: the JSON is refused before the calculation
mkdir -p "$tmp/sped-saida2"
executar json_sobre_proposto calcular --data 2016-03-22 --produtos 1,2 --config "$tmp/config" \
  --sped "$tmp/SPED-MARCO.txt" --saida-pasta "$tmp/sped-saida2" --json "$tmp/sped-saida2/EFD00220160301201603310.TXT"
falha_de_uma_linha json_sobre_proposto 2 "ressarcimento-st-cli: o arquivo de --json seria gravado sobre o arquivo de SPED atualizado: $tmp/sped-saida2/EFD00220160301201603310.TXT"
[ -z "$(ls -A "$tmp/sped-saida2")" ] || falhar "json_sobre_proposto: a file was written"
cmp -s "$tmp/SPED-MARCO.txt" "$tmp/SPED-MARCO.original" || falhar "json: the input file was changed"

if [ "$falhas" -gt 0 ]; then
  echo "$falhas check(s) failed" >&2
  exit 1
fi
echo "cli_calcular: all checks passed"
