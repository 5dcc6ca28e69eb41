/*
 * Turns JSON into the fields of a title or of a collection file. Tables of type Fields map each
 * accepted property name to a setter that converts the value and writes it into the model object,
 * and aplicar walks a JSON object through such a table, going down into nested objects by way of
 * their setters. Any bad value throws Erro, which preencher turns into the returned text.
 * lerTitulos comes first in the flow: it reads the input and sorts out its shape, leaving the
 * objects for preencherTitulo and preencherCobranca to apply.
 */
#include "host/verbs/collection/titulo_json.h"

#include "host/verb_input.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>
#include <functional>
#include <map>

namespace host::boleto {

using namespace quira::collection;

namespace {

// Thrown by the converters and caught in preencher, so it does not leave this code. The text
// already names the field by its full path.
struct Erro {
    QString texto;
};

// Takes a JSON string as it is, or a number written without decimals: 109 gives "109". A number
// cannot carry leading zeros, so a code such as "0057" has to come as a string.
QString texto(const QJsonValue &v, const QString &campo)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    throw Erro{QStringLiteral("o campo %1 deve ser um texto").arg(campo)};
}

// Accepts a number or a string of digits. For a string, toInt decides ok, so "12" gives 12 and
// "12a" is refused; booleans, null, lists and objects leave ok false.
int inteiro(const QJsonValue &v, const QString &campo)
{
    bool ok = v.isDouble();
    int n = v.toInt();
    if (v.isString())
        n = v.toString().toInt(&ok);
    if (!ok)
        throw Erro{QStringLiteral("o campo %1 deve ser um número inteiro").arg(campo)};
    return n;
}

// A blank string answers a null date rather than an error, so a date can be given as empty.
// Otherwise the first format that yields a valid date wins: "05/03/2025" is 5 March, and
// "31/02/2025" fits neither and is refused.
QDate data(const QJsonValue &v, const QString &campo)
{
    const QString s = texto(v, campo).trimmed();
    if (s.isEmpty())
        return QDate();
    for (const char *formato : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(s, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    throw Erro{QStringLiteral("o campo %1 não é uma data válida: %2").arg(campo, s)};
}

// An amount of the title: none of them can be below zero (a file or boleto would carry
// the sign in a field of digits), nor beyond what the money type holds.
rtl::Currency valor(const QJsonValue &v, const QString &campo)
{
    std::optional<rtl::Currency> lido;
    try {
        if (v.isDouble())
            lido = rtl::Currency::fromDouble(v.toDouble());
        else if (v.isString())
            lido = rtl::Currency::parse(v.toString());
    } catch (const std::domain_error &) {
        lido = std::nullopt;  // a number beyond what an amount holds
    }
    // Reached with nothing read for a value that is neither number nor string, for text that does
    // not parse and for an amount out of range; all three get the same message. Zero passes the
    // sign check that follows.
    if (!lido)
        throw Erro{QStringLiteral("o campo %1 não é um valor válido").arg(campo)};
    if (*lido < rtl::Currency())
        throw Erro{QStringLiteral("o campo %1 não pode ser negativo: %2")
                       .arg(campo, v.isString() ? v.toString() : QString::number(v.toDouble()))};
    return *lido;
}

// Only JSON true and false are taken; the string "true" or the number 1 is refused.
bool logico(const QJsonValue &v, const QString &campo)
{
    if (v.isBool())
        return v.toBool();
    throw Erro{QStringLiteral("o campo %1 deve ser true ou false").arg(campo)};
}

using Setter = std::function<void(const QJsonValue &, const QString &)>;
using Fields = std::map<QString, Setter>;

// The de overloads pick the converter from the type of the target. Each setter keeps a reference
// to the target, so the model object must outlive the Fields table built over it.
Setter de(QString &target)
{
    return [&target](const QJsonValue &v, const QString &c) { target = texto(v, c); };
}
Setter de(int &target)
{
    return [&target](const QJsonValue &v, const QString &c) { target = inteiro(v, c); };
}
Setter de(QDate &target)
{
    return [&target](const QJsonValue &v, const QString &c) { target = data(v, c); };
}
Setter de(rtl::Currency &target)
{
    return [&target](const QJsonValue &v, const QString &c) { target = valor(v, c); };
}

// Applies every member of the object in turn and stops at the first error, leaving the members
// before it already written. caminho is the path so far, empty at the top: key CIP under
// "Cedente.ContaBancaria" is reported as "Cedente.ContaBancaria.CIP".
void aplicar(const QJsonValue &value, const QString &caminho, const Fields &fields)
{
    if (!value.isObject())
        throw Erro{QStringLiteral("o campo %1 deve ser um objeto").arg(caminho)};
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString campo = caminho.isEmpty() ? it.key() : caminho + "." + it.key();
        // The lookup uses the bare key, the path being only for messages. A key not in the table
        // is an error rather than skipped, so a misspelt property cannot go unnoticed.
        const auto field = fields.find(it.key());
        if (field == fields.end())
            throw Erro{QStringLiteral("campo desconhecido: %1").arg(campo)};
        field->second(it.value(), campo);
    }
}

// Estado and CEP go through the model's own setters, so they need a lambda in place of de, which
// assigns to a field directly.
Fields camposEndereco(TcbEndereco &e)
{
    return {
        {"Rua", de(e.Rua)}, {"Numero", de(e.Numero)}, {"Complemento", de(e.Complemento)},
        {"Bairro", de(e.Bairro)}, {"Cidade", de(e.Cidade)}, {"EMail", de(e.EMail)},
        {"Estado", [&e](const QJsonValue &v, const QString &c) { e.setEstado(texto(v, c)); }},
        {"CEP", [&e](const QJsonValue &v, const QString &c) { e.setCEP(texto(v, c)); }},
    };
}

Fields camposConta(TcbContaBancaria &b)
{
    return {
        {"Banco", [&b](const QJsonValue &v, const QString &c) { b.Banco.setCodigo(texto(v, c)); }},
        {"CodigoAgencia", de(b.CodigoAgencia)}, {"DigitoAgencia", de(b.DigitoAgencia)},
        {"PostoAgencia", de(b.PostoAgencia)}, {"NumeroConta", de(b.NumeroConta)},
        {"DigitoConta", de(b.DigitoConta)}, {"BancoCorrespondente", de(b.BancoCorrespondente)},
        {"CodigoAgenciaCorrespondente", de(b.CodigoAgenciaCorrespondente)},
        {"DigitoAgenciaCorrespondente", de(b.DigitoAgenciaCorrespondente)},
        {"NumeroContaCorrespondente", de(b.NumeroContaCorrespondente)},
        {"DigitoContaCorrespondente", de(b.DigitoContaCorrespondente)}, {"CIP", de(b.CIP)},
        {"NomeCliente", de(b.NomeCliente)}, {"TipoConta", de(b.TipoConta)}, {"UsoBanco", de(b.UsoBanco)},
        {"TipoContrato", de(b.TipoContrato)}, {"NumeroContrato", de(b.NumeroContrato)},
        {"DigitoContrato", de(b.DigitoContrato)}, {"ImprimirDigitoBoleto", de(b.ImprimirDigitoBoleto)},
        {"NossoNumeroRegraPadrao", de(b.NossoNumeroRegraPadrao)},
        {"BoletoResponsabilidade", de(b.BoletoResponsabilidade)},
    };
}

// Shared by the payer, the guarantor and, through camposCedente, the assignor. caminho is captured
// by value because the setters run after this function has returned; it gives the nested address
// and account their prefix, as in "Sacado.Endereco".
Fields camposPessoa(TcbPessoa &p, const QString &caminho)
{
    return {
        {"TipoInscricao",
         [&p](const QJsonValue &v, const QString &c) {
             // Built once, at the first use, and shared by later calls. The names match exactly,
             // case included.
             static const std::map<QString, TTipoInscricao> tipos = {
                 {"tiPessoaFisica", TTipoInscricao::tiPessoaFisica},
                 {"tiPessoaJuridica", TTipoInscricao::tiPessoaJuridica},
                 {"tiOutro", TTipoInscricao::tiOutro}};
             const auto it = tipos.find(texto(v, c));
             if (it == tipos.end())
                 throw Erro{QStringLiteral("o campo %1 deve ser tiPessoaFisica, tiPessoaJuridica ou tiOutro").arg(c)};
             p.TipoInscricao = it->second;
         }},
        {"NumeroCPFCGC", de(p.NumeroCPFCGC)}, {"Nome", de(p.Nome)}, {"EnderecoCedente", de(p.EnderecoCedente)},
        {"RazaoSocial", de(p.RazaoSocial)},
        {"Endereco", [&p, caminho](const QJsonValue &v, const QString &) {
             aplicar(v, caminho + ".Endereco", camposEndereco(*p.Endereco)); }},
        {"ContaBancaria", [&p, caminho](const QJsonValue &v, const QString &) {
             aplicar(v, caminho + ".ContaBancaria", camposConta(*p.ContaBancaria)); }},
    };
}

// Starts from the person's fields and adds the assignor's own. map::insert keeps an entry whose
// key is already present, so a name repeated here would not replace the person's setter.
Fields camposCedente(TcbCedente &c)
{
    Fields f = camposPessoa(c, "Cedente");
    f.insert({
        {"CodigoConvenio", de(c.CodigoConvenio)}, {"IdentificacaoEmpresa", de(c.IdentificacaoEmpresa)},
        {"CodigoEmpresaBanco", de(c.CodigoEmpresaBanco)}, {"CodigoCedente", de(c.CodigoCedente)},
        {"DigitoCodigoCedente", de(c.DigitoCodigoCedente)},
        {"LinhaDigitavelRecibPagador", de(c.LinhaDigitavelRecibPagador)},
        {"Cedente7posicoes", [&c](const QJsonValue &v, const QString &n) { c.Cedente7posicoes = logico(v, n); }},
    });
    return f;
}

// The tables for Cedente, Sacado and SacadoAvalista are built inside the setters, so those of a
// person absent from the JSON are not built and that person is left untouched.
Fields camposTitulo(TcbTitulo &t)
{
    return {
        {"Cedente", [&t](const QJsonValue &v, const QString &) { aplicar(v, "Cedente", camposCedente(*t.Cedente)); }},
        {"Sacado", [&t](const QJsonValue &v, const QString &) { aplicar(v, "Sacado", camposPessoa(t.Sacado, "Sacado")); }},
        {"SacadoAvalista", [&t](const QJsonValue &v, const QString &) {
             aplicar(v, "SacadoAvalista", camposPessoa(*t.SacadoAvalista, "SacadoAvalista")); }},
        {"EspecieDocumento",
         [&t](const QJsonValue &v, const QString &c) {
             // The lookup writes the field itself and answers false for an unknown name, which
             // becomes an error here.
             if (!EspecieDocumentoPorNome(texto(v, c), t.EspecieDocumento))
                 throw Erro{QStringLiteral("espécie de documento desconhecida: %1").arg(texto(v, c))};
         }},
        {"LocalPagamento", de(t.LocalPagamento)}, {"SeuNumero", de(t.SeuNumero)},
        {"NossoNumero", de(t.NossoNumero)}, {"NumeroDocumento", de(t.NumeroDocumento)},
        {"Carteira", de(t.Carteira)}, {"Parcela", de(t.Parcela)}, {"DataJuliana", de(t.DataJuliana)},
        {"DataProcessamento", de(t.DataProcessamento)}, {"DataDocumento", de(t.DataDocumento)},
        {"DataVencimento", de(t.DataVencimento)}, {"ValorDocumento", de(t.ValorDocumento)},
        {"ValorAbatimento", de(t.ValorAbatimento)}, {"ValorDesconto", de(t.ValorDesconto)},
        {"ValorMoraJuros", de(t.ValorMoraJuros)}, {"CobrancaRegistrada", de(t.CobrancaRegistrada)},
        {"TipoImpressaoBoleto", de(t.TipoImpressaoBoleto)},
        // What a collection remittance carries besides the boleto.
        {"TipoOcorrencia",
         [&t](const QJsonValue &v, const QString &c) {
             if (!TipoOcorrenciaPorNome(texto(v, c), t.TipoOcorrencia))
                 throw Erro{QStringLiteral("tipo de ocorrência desconhecido: %1").arg(texto(v, c))};
         }},
        {"DataAbatimento", de(t.DataAbatimento)}, {"DataDesconto", de(t.DataDesconto)},
        {"DataMoraJuros", de(t.DataMoraJuros)}, {"DataProtesto", de(t.DataProtesto)},
        {"DataBaixa", de(t.DataBaixa)}, {"ValorIOF", de(t.ValorIOF)},
        {"ValorOutrasDespesas", de(t.ValorOutrasDespesas)},
    };
}

// Makes a setter for an enum given by name. The names are copied into a vector captured by value,
// because the array behind an initializer_list is gone once the call that made it ends.
template <class Enum>
Setter umDe(Enum &target, std::initializer_list<std::pair<const char *, Enum>> nomes)
{
    std::vector<std::pair<QString, Enum>> tabela;
    for (const auto &[nome, valor] : nomes)
        tabela.emplace_back(QString::fromLatin1(nome), valor);
    return [&target, tabela](const QJsonValue &v, const QString &c) {
        // Collects the names tried, so that a value matching none is answered with the full list,
        // such as "laCNAB240 ou laCNAB400".
        QStringList aceitos;
        for (const auto &[nome, valor] : tabela) {
            if (texto(v, c) == nome) {
                target = valor;
                return;
            }
            aceitos << nome;
        }
        throw Erro{QStringLiteral("o campo %1 deve ser %2").arg(c, aceitos.join(QStringLiteral(" ou ")))};
    };
}

// Tries date with time first, then falls back on data for a date alone: "05/03/2025" becomes
// midnight of that day. A blank value gives an invalid QDateTime, and text that is no date throws
// from data.
QDateTime dataHora(const QJsonValue &v, const QString &campo)
{
    const QString s = texto(v, campo).trimmed();
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return QDateTime(data(v, campo), QTime(0, 0));
}

// "titulos" has a setter that does nothing: the same object holds the title list, and without this
// entry aplicar would refuse it as an unknown field.
Fields camposCobranca(TcbCobranca &c)
{
    return {
        {"titulos", [](const QJsonValue &, const QString &) {}},
        {"NumeroArquivo", de(c.NumeroArquivo)},
        {"DataArquivo", [&c](const QJsonValue &v, const QString &n) { c.DataArquivo = dataHora(v, n); }},
        {"LayoutArquivo", umDe(c.LayoutArquivo, {{"laCNAB240", TLayoutArquivo::laCNAB240},
                                                 {"laCNAB400", TLayoutArquivo::laCNAB400}})},
        {"TipoMovimento", umDe(c.TipoMovimento, {{"tmRemessa", TTipoMovimento::tmRemessa},
                                                 {"tmRemessaTeste", TTipoMovimento::tmRemessaTeste}})},
    };
}

} // namespace

namespace {

// Empty when every field of `object` was taken, else what was wrong with the first one.
QString preencher(const QJsonObject &object, const Fields &fields)
{
    // The empty path makes top-level fields appear in messages by their bare name.
    try {
        aplicar(object, QString(), fields);
    } catch (const Erro &e) {
        return e.texto;
    }
    return QString();
}

} // namespace

// On failure the title keeps the fields set before the bad one, so the caller should not use it
// when the answer is not empty.
QString preencherTitulo(const QJsonObject &object, TcbTitulo &titulo)
{
    return preencher(object, camposTitulo(titulo));
}

// An empty raiz, as left by an array or a single title, has no members to apply: the answer is
// empty and cobranca stays unchanged.
QString preencherCobranca(const QJsonObject &raiz, TcbCobranca &cobranca)
{
    return preencher(raiz, camposCobranca(cobranca));
}

namespace {

// The titles' JSON is parsed whole in memory, at some times its size: past 256 MB (some
// 250,000 titles as the demo's files write them) it is refused before it is read.
const rtl::InputBound kTitulosJson{256LL << 20, 0,
                                   QStringLiteral("o JSON dos títulos se lê inteiro na memória, até 256 MB (uns 250 mil "
                                                  "títulos)")};

} // namespace

std::optional<ArquivoTitulos> lerTitulos(const QString &argumento, QString &erro)
{
    // On failure the reason is left in erro by the reader, so nothing is added here.
    const std::optional<QByteArray> conteudo = readVerbInput(argumento, kTitulosJson, erro);
    if (!conteudo)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(*conteudo, &parseError);
    if (doc.isNull()) {
        erro = QStringLiteral("O arquivo %1 não é um JSON válido: %2").arg(argumento, jsonProblem(*conteudo, parseError));
        return std::nullopt;
    }
    ArquivoTitulos arquivo;
    // Three shapes are accepted: an array of titles, an object with "titulos", and any other
    // object, taken as one title. Only the second fills raiz, since only it can carry properties
    // of the collection file.
    if (doc.isArray()) {
        arquivo.titulos = doc.array();
    } else if (doc.object().contains(QStringLiteral("titulos"))) {
        arquivo.raiz = doc.object();
        const QJsonValue lista = arquivo.raiz.value(QStringLiteral("titulos"));
        // Checked before toArray, which would turn a value of another type into an empty list and
        // so give the less exact message about having no titles.
        if (!lista.isArray()) {
            erro = QStringLiteral("O arquivo %1: o campo titulos deve ser uma lista de títulos").arg(argumento);
            return std::nullopt;
        }
        arquivo.titulos = lista.toArray();
    } else {
        arquivo.titulos = QJsonArray{doc.object()};
    }
    // Catches both [] and {"titulos": []}, so a caller that gets a result has at least one title.
    if (arquivo.titulos.isEmpty()) {
        erro = QStringLiteral("O arquivo %1 não tem títulos").arg(argumento);
        return std::nullopt;
    }
    return arquivo;
}

} // namespace host::boleto
