#pragma once
// What the collection-file tests share: the plug-ins the files need, a standard title,
// a temporary folder, and a check of a record against a position table written from
// the bank's published layout.

#include "platform/rtl/text_lines.h"
#include "src/collection/cobranca.h"
#include "src/collection/exception.h"
#include "src/collection/titulo.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace apoio {

using namespace quira::collection;

// Makes sure banks 341, 653, 104 and 237 have plug-ins with their names (and 104 its
// nosso-número digit), then attaches the collection files.
void PrepararBancos();

// A complete title of `banco`, the same every time: company assignor, person payer.
void PreencherTitulo(TcbTitulo &t, const QString &banco);

// Adds a copy of a standard title, changed by `ajuste`, to the collection.
void Adicionar(TcbCobranca &c, const QString &banco, const std::function<void(TcbTitulo &)> &ajuste = {});

// One field of a record as the bank's layout gives it: positions and the exact text.
struct Posicao {
    int de;
    int ate;
    QString esperado;
};

// Checks every field; also checks that the table itself covers 1..tamanho without a gap
// or an overlap, so a table copied wrong from the layout shows up.
void ConferirRegistro(const QString &registro, int tamanho, const std::vector<Posicao> &tabela,
                      const char *nome);

// One field of the record written for a title changed by `ajuste`.
struct CasoCampo {
    const char *nome;
    std::function<void(TcbTitulo &)> ajuste;
    int de;
    int ate;
    QString esperado;
};
// `registro` writes the record of one title changed as the case says.
void ConferirCampos(const std::vector<CasoCampo> &casos, int tamanho,
                    const std::function<QString(const std::function<void(TcbTitulo &)> &)> &registro);

// The amounts that the tests' CNAB 400 return details carry at the positions common to
// the banks: fees 2.50, IOF 0.11, rebate 1.00, discount 2.00, interest 3.00, other
// credits 0.99.
void ConferirValores400(const TcbTitulo &t);

// A return that the layout refuses, and the message it shows.
struct Recusa {
    const char *nome;
    QStringList linhas;
    QString mensagem;
};
void ConferirRecusas(TcbCobranca &c, bool (*ler)(TcbCobranca &, const rtl::TextLines &), const std::vector<Recusa> &casos);

// Itaú's answer to a CNAB 400 remittance, laid out from the return tables of its layout:
// file 9, every title paid ("06") on 01/04/2024 and credited on 02/04/2024 with its
// amount less the fee of 2,50, its rebate and its discount, plus its interest (nothing
// when the fee takes it whole).
QStringList RetornoItau400(const QStringList &remessa);

QString Brancos(int n);
QString Zeros(int n);

// Writes `linhas` joined by `fimDeLinha` (after every line), with `bom` in front, as bytes.
QString GravarArquivo(const QTemporaryDir &dir, const QString &nome, const QByteArray &conteudo);

} // namespace apoio

namespace apoio {
// A record of `tamanho` blanks with texts laid at their positions.
QString Registro(int tamanho, const std::vector<std::pair<int, QString>> &campos);
}

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
