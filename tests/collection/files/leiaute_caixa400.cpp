// CAIXA, Cobrança Bancária SIGCB, CNAB 400, January 2016: annexes I, II, IV (remittance),
// V, VI, VII (return) and the notes NE001 to NE037 for the codes.

#include "tests/collection/files/leiautes.h"

namespace leiaute::caixa400 {

namespace {

// These lists come before the records because the tables copy them while being initialized, and
// objects in one source file are initialized in order of definition. Moved below, they would be
// copied before they were built.
const QStringList kModalidades{"11", "14", "21", "24"};
const QStringList kCarteiras{"01", "02"};
// Runs from 01 to 12 without a gap, unlike kEspecies, which skips 04, 07 and 08; a code missing
// from either list makes Conferir fail the record.
const QStringList kOcorrenciasRemessa{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
const QStringList kEspecies{"01", "02", "03", "05", "06", "09"};

} // namespace

// The header declares these constants extern, which gives them external linkage; without that
// include each would be private to this file. Names must be unique within a table, hence uso_caixa
// and uso_caixa2, because a search by name stops at the first match.
const Registro kRemessaHeader{"CAIXA 400: header de remessa", 400, {
    {1, 1, '9', "tipo", "0"},
    {2, 2, '9', "codigo_remessa", "1"},
    {3, 9, 'X', "literal_remessa", nullptr, {"REMESSA", "REM.TST"}},
    {10, 11, '9', "servico", "01"},
    {12, 26, 'X', "literal_servico", "COBRANCA"},
    {27, 30, '9', "agencia"},
    {31, 36, '9', "beneficiario"},
    {37, 46, 'X', "uso_caixa", ""},
    {47, 76, 'X', "nome_empresa"},
    {77, 79, '9', "banco", "104"},
    {80, 94, 'X', "nome_banco", "C ECON FEDERAL"},
    {95, 100, '9', "data_geracao"},
    {101, 389, 'X', "uso_caixa2", ""},
    {390, 394, '9', "numero_remessa"},
    {395, 400, '9', "sequencial", "000001"},
}};

// The modality (57-58) and nosso_numero (59-73) lie side by side, two digits and fifteen, so a
// 17-digit number fills both. Fields with neither fixed content nor a code list, such as the dates
// and amounts, are checked for digits only, so a date of zeros passes. The first instruction must
// be 01 or 02, while the third may also be 00; the second is fixed, its "0" padded to "00".
const Registro kRemessaDetalhe{"CAIXA 400: detalhe de remessa", 400, {
    {1, 1, '9', "tipo", "1"},
    {2, 3, '9', "inscricao", nullptr, {"01", "02"}},
    {4, 17, '9', "numero_inscricao"},
    {18, 21, '9', "agencia"},
    {22, 27, '9', "beneficiario"},
    {28, 28, '9', "emissao", nullptr, {"1", "2"}},
    {29, 29, '9', "entrega", nullptr, {"0", "1", "2", "3"}},
    {30, 31, '9', "taxa_permanencia", nullptr, {"00"}},
    {32, 56, 'X', "uso_empresa"},
    {57, 58, '9', "modalidade", nullptr, kModalidades},
    {59, 73, '9', "nosso_numero"},
    {74, 76, 'X', "brancos", ""},
    {77, 106, 'X', "mensagem"},
    {107, 108, '9', "carteira", nullptr, kCarteiras},
    {109, 110, '9', "ocorrencia", nullptr, kOcorrenciasRemessa},
    {111, 120, 'X', "seu_numero"},
    {121, 126, '9', "vencimento"},
    {127, 139, '9', "valor"},
    {140, 142, '9', "banco", "104"},
    {143, 147, '9', "agencia_cobradora", "00000"},
    {148, 149, '9', "especie", nullptr, kEspecies},
    // Printed "Num", but its codes are the letters of NE023.
    {150, 150, 'X', "aceite", nullptr, {"A", "N"}},
    {151, 156, '9', "emissao_titulo"},
    {157, 158, '9', "instrucao1", nullptr, {"01", "02"}},
    {159, 160, '9', "instrucao2", "0"},
    {161, 173, '9', "juros"},
    {174, 179, '9', "data_desconto"},
    {180, 192, '9', "desconto"},
    {193, 205, '9', "iof"},
    {206, 218, '9', "abatimento"},
    {219, 220, '9', "inscricao_pagador", nullptr, {"01", "02"}},
    {221, 234, '9', "numero_pagador"},
    {235, 274, 'X', "nome"},
    {275, 314, 'X', "endereco"},
    {315, 326, 'X', "bairro"},
    {327, 334, '9', "cep"},
    {335, 349, 'X', "cidade"},
    {350, 351, 'X', "uf"},
    {352, 357, '9', "data_multa"},
    {358, 367, '9', "valor_multa"},
    {368, 389, 'X', "sacador"},
    {390, 391, '9', "instrucao3", nullptr, {"00", "01", "02"}},
    {392, 393, '9', "prazo"},
    {394, 394, '9', "moeda", "1"},
    {395, 400, '9', "sequencial"},
}};

// The sequential number depends on how many details precede it, so it has no fixed content here:
// Conferir checks that it is six digits, not that it matches the count.
const Registro kRemessaTrailer{"CAIXA 400: trailer de remessa", 400, {
    {1, 1, '9', "tipo", "9"},
    {2, 394, 'X', "uso_caixa", ""},
    {395, 400, '9', "sequencial"},
}};

// Follows the remittance header up to position 100, apart from the code 2 and the literals; then
// 101-158 carry a message where the remittance has one long reserved field. Montar does not fill
// in code lists, so literal_retorno has to be given: left out, it becomes blanks, which Conferir
// refuses.
const Registro kRetornoHeader{"CAIXA 400: header de retorno", 400, {
    {1, 1, '9', "tipo", "0"},
    {2, 2, '9', "codigo_retorno", "2"},
    {3, 9, 'X', "literal_retorno", nullptr, {"RETORNO", "R.TESTE"}},
    {10, 11, '9', "servico", "01"},
    {12, 26, 'X', "literal_servico", "COBRANCA"},
    {27, 30, '9', "agencia"},
    {31, 36, '9', "beneficiario"},
    {37, 46, 'X', "uso_caixa", ""},
    {47, 76, 'X', "nome_empresa"},
    {77, 79, '9', "banco", "104"},
    {80, 94, 'X', "nome_banco", "C ECON FEDERAL"},
    {95, 100, '9', "data_geracao"},
    {101, 158, 'X', "mensagem"},
    {159, 389, 'X', "uso_caixa2", ""},
    {390, 394, '9', "numero_arquivo"},
    {395, 400, '9', "sequencial", "000001"},
}};

// Matches the remittance detail's positions up to nosso_numero, then departs from them: seu_numero
// moves from 111-120 to 117-126 and banco from 140-142 to 166-168. Copy values between the two by
// name, never by position. Only inscricao has a code list, so emissao, entrega, carteira and
// ocorrencia may hold any digits, and uso_caixa3 any text.
const Registro kRetornoDetalhe{"CAIXA 400: detalhe de retorno", 400, {
    {1, 1, '9', "tipo", "1"},
    {2, 3, '9', "inscricao", nullptr, {"01", "02"}},
    {4, 17, '9', "numero_inscricao"},
    {18, 21, '9', "agencia"},
    {22, 27, '9', "beneficiario"},
    {28, 28, '9', "emissao"},
    {29, 29, '9', "entrega"},
    {30, 31, 'X', "uso_caixa", ""},
    {32, 56, 'X', "uso_empresa"},
    {57, 58, '9', "modalidade"},
    {59, 73, '9', "nosso_numero"},
    {74, 79, 'X', "uso_caixa2", ""},
    {80, 82, '9', "motivo_rejeicao"},
    {83, 106, 'X', "uso_caixa3"},
    {107, 108, '9', "carteira"},
    {109, 110, '9', "ocorrencia"},
    {111, 116, '9', "data_ocorrencia"},
    {117, 126, 'X', "seu_numero"},
    {127, 146, 'X', "uso_caixa4", ""},
    {147, 152, '9', "vencimento"},
    {153, 165, '9', "valor"},
    {166, 168, '9', "banco", "104"},
    {169, 173, '9', "agencia_cobradora"},
    {174, 175, '9', "especie"},
    {176, 188, '9', "tarifa"},
    {189, 191, '9', "canal_liquidacao"},
    {192, 192, '9', "forma_pagamento"},
    {193, 194, '9', "float"},
    {195, 200, '9', "data_debito_tarifa"},
    {201, 214, 'X', "uso_caixa5", ""},
    {215, 227, '9', "iof"},
    {228, 240, '9', "abatimento"},
    {241, 253, '9', "desconto"},
    {254, 266, '9', "principal"},
    {267, 279, '9', "juros"},
    {280, 292, '9', "multa"},
    {293, 293, '9', "moeda"},
    {294, 299, '9', "data_credito"},
    {300, 394, 'X', "uso_caixa6", ""},
    {395, 400, '9', "sequencial"},
}};

// Unlike the remittance trailer, this one repeats the return code, service and bank in positions
// 2-7 before the reserved stretch.
const Registro kRetornoTrailer{"CAIXA 400: trailer de retorno", 400, {
    {1, 1, '9', "tipo", "9"},
    {2, 2, '9', "codigo_retorno", "2"},
    {3, 4, '9', "servico", "01"},
    {5, 7, '9', "banco", "104"},
    {8, 394, 'X', "uso_caixa", ""},
    {395, 400, '9', "sequencial"},
}};

} // namespace leiaute::caixa400
