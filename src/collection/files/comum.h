#pragma once
// Pieces shared by the bank layouts of the collection files.

#include "src/collection/enums.h"
#include "src/collection/exception.h"

#include "platform/rtl/text_lines.h"

#include <QString>
#include <QStringList>

namespace quira::collection {
class TcbTitulo;
class TcbPessoa;
}

namespace quira::collection::files {

// " - Nosso número: %s / Seu número: %s", as the banks' messages name a title.
QString IdentificacaoTitulo(const TcbTitulo &titulo);

// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void FalharOcorrencia(const TcbTitulo &titulo);

// "O retorno está vazio. Não há dados para processar" for a return without lines.
void ConferirRetornoNaoVazio(const rtl::TextLines &Retorno);

// "Este não é um retorno de cobrança do banco %s - %s".
[[noreturn]] void FalharRetornoDeOutroBanco(const QString &codigo, const QString &nome);

// The payer's street, number and complement as one text.
QString EnderecoCompleto(const TcbPessoa &pessoa);

// The postal code as the numeric field of the files: its digits, zero-filled on the
// left to eight (a code kept without its leading zero gets it back).
QString CepNumerico(const TcbPessoa &pessoa);

// Inscription kinds in two digits ("01", "02", "03") and in one ("1", "2", `outro`).
QString Inscricao2(TTipoInscricao tipo);
QString Inscricao1(TTipoInscricao tipo, const char *outro);
TTipoInscricao InscricaoLida(QStringView codigo, bool doisDigitos);

// A protest or a write-off date later than the due date.
bool ProtestaAposVencimento(const TcbTitulo &titulo);
bool BaixaAposVencimento(const TcbTitulo &titulo);
// The days from the due date to it, empty without one; a count above `maximo` fails
// with a message naming the term.
QString DiasProtesto(const TcbTitulo &titulo, int maximo);
QString DiasBaixa(const TcbTitulo &titulo, int maximo);

// The three-digit key under which a title's bank finds its plug-in.
QString BancoDoTitulo(const TcbTitulo &titulo);

} // namespace quira::collection::files
