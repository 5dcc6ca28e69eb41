// "titulos": the payable-title list without its window. The list query is shaped and
// run as the screen runs it, on the host's database, and each title is printed on one
// line. The menu entry opens the list itself through the library.

#include "host/entry.h"
#include "host/host_session.h"
#include "host/module_database.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "include/quirafin/exports.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/titulo_pagar_busca.h"
#include "src/payables/titulo_pagar_sql.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QTextStream>

namespace {

using namespace quira::payables;

const char *const kUso =
    "uso: titulos [--abertos S|N] [--liquidados S|N] [--vencidos S|N] [--pagfor S|N] [--filial N]\n"
    "             [--campo N --operador OP] [--texto TEXTO] [--caixa maiusculas|minusculas|identico]\n";

// Header and rows are both built from this array, so a column added or moved here stays aligned in
// the two. Each name must be a field of the list's query.
const char *const kColunas[] = {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_EMPRESA", "CODIGO_ESPECIE", "NUMERO_TITULO",
                                "CODIGO_FORNECEDOR",       "RAZAO_SOCIAL_FORNECEDOR", "DATA_VENCIMENTO", "CIFRA",
                                "VALOR",                   "SITUACAO", "RETORNO", "DATA_BAIXA"};

// What the command line asked for. The defaults show open titles only; leOpcoes states the same
// defaults again when it reads each answer, so change both together.
struct Opcoes {
    bool abertos = true, liquidados = false, vencidos = false, pagfor = false;
    int filial = 0;
    PesquisaTitulo pesquisa;
};

// The flag true says that the option is followed by a value.
const std::initializer_list<host::VerbArgs::Option> kOpcoes = {
    {"--abertos", true}, {"--liquidados", true}, {"--vencidos", true}, {"--pagfor", true}, {"--filial", true},
    {"--campo", true},   {"--operador", true},   {"--texto", true},    {"--caixa", true}};

// An S|N option's answer; its default when not given.
bool simNao(const host::VerbArgs &line, const char *nome, bool padrao)
{
    if (!line.has(nome))
        return padrao;
    const QString v = line.value(nome);
    // Only the capital letters are accepted: "--abertos s" is refused and does not fall back to
    // the default.
    if (v != QLatin1String("S") && v != QLatin1String("N"))
        line.refuse(QStringLiteral("%1 %2: a resposta deve ser S ou N.").arg(QLatin1String(nome), v));
    return v == QLatin1String("S");
}

Caixa caixa(const host::VerbArgs &line)
{
    // These words must agree with those in kUso and in the refusal message below.
    static const std::pair<const char *, Caixa> kCaixas[] = {
        {"maiusculas", Caixa::Maiusculas}, {"minusculas", Caixa::Minusculas}, {"identico", Caixa::Identico}};
    if (!line.has("--caixa"))
        return Caixa::Maiusculas;
    for (const auto &[nome, valor] : kCaixas)
        if (line.value("--caixa") == QLatin1String(nome))
            return valor;
    // Nothing is returned after this line, so the function depends on refuse() not coming back.
    line.refuse(QStringLiteral("--caixa %1: a caixa deve ser maiusculas, minusculas ou identico.").arg(line.value("--caixa")));
}

// Turns the arguments into checked options. Field, operator and text are read in that order
// because the operators allowed depend on the field.
Opcoes leOpcoes(const QStringList &args)
{
    // kUso ends in a line break for printing; trimmed() takes it off.
    const host::VerbArgs line(args, QString::fromUtf8(kUso).trimmed(), kOpcoes);
    if (!line.positional().isEmpty())
        line.refuse();
    Opcoes o;
    o.abertos = simNao(line, "--abertos", true);
    o.liquidados = simNao(line, "--liquidados", false);
    o.vencidos = simNao(line, "--vencidos", false);
    o.pagfor = simNao(line, "--pagfor", false);
    o.filial = int(line.number("--filial", QStringLiteral("a filial")));
    const qint64 campo = line.number("--campo", QStringLiteral("o campo"));
    // The range is checked before the number is used to ask for the field's operators. With ten
    // fields, for example, 0 to 9 pass and 10 is refused with "de 0 a 9".
    if (campo < 0 || campo >= CamposPesquisa().size())
        line.refuse(QStringLiteral("--campo %1: o campo deve ser de 0 a %2.").arg(campo).arg(CamposPesquisa().size() - 1));
    o.pesquisa.campo = int(campo);
    const QStringList operadores = OperadoresDoCampo(o.pesquisa.campo);
    // Without --operador the first operator of the field's list is taken, so the order of that
    // list decides the default and the list may not be empty.
    o.pesquisa.operador = line.has("--operador") ? line.value("--operador") : operadores.first();
    if (!operadores.contains(o.pesquisa.operador))
        line.refuse(QStringLiteral("--operador %1: o operador do campo %2 deve ser %3.")
                        .arg(o.pesquisa.operador)
                        .arg(campo)
                        .arg(operadores.join(QStringLiteral(", "))));
    o.pesquisa.texto = line.value("--texto");
    o.pesquisa.caixa = caixa(line);
    return o;
}

int runTitulos(const host::HostOptions &options, const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Options are read before the database is opened, so a refused command line never touches it.
    const Opcoes o = leOpcoes(args);
    host::ModuleDatabase database(options);

    db::TQuery q(QStringLiteral("Data_Base"));
    // The text goes in first, because the parameters set next are those it names.
    q.SQL.SetText(DesignSqlTituloPagar());
    DefineParametrosBusca(q, o.filial, quira::common::UsuarioBanco(), 0, o.abertos, o.liquidados, o.vencidos);
    q.ParamByName(QStringLiteral("RETORNO_PAGFOR"))->SetAsInteger(o.pagfor ? 1 : 0);
    // Preparing and opening can both throw, for instance on a search text that does not suit the
    // field. The message goes to standard error and, as the header is written only later, standard
    // output stays empty.
    try {
        PreparaConsultaTitulos(q, o.pesquisa);
        q.Open();
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    QStringList header;
    for (const char *c : kColunas)
        header << QLatin1String(c);
    out << header.join(u';') << "\n";
    int n = 0;
    // The count goes up in the loop's step together with Next(), so it equals the lines written;
    // an empty result gives the header and "0 título(s)".
    for (q.First(); !q.Eof(); q.Next(), ++n) {
        QStringList values;
        for (const char *c : kColunas)
            values << q.FieldByName(QLatin1String(c))->AsString();
        out << values.join(u';') << "\n";
    }
    out << n << " título(s)\n";
    q.Close();
    return 0;
}

void openTitulos(host::HostSession &, void *entryPoint)
{
    // The entry point arrives untyped. The cast must repeat the exported function's exact
    // signature, since the compiler cannot check it and a mismatch is undefined behaviour.
    reinterpret_cast<void (*)(void *, bool)>(entryPoint)(nullptr, false);
}

} // namespace

QUIRA_HOST_VERB("titulos", "titulos [--abertos S|N ...]",
                "pesquisa os títulos a pagar como a lista pesquisa e mostra uma linha por título", runTitulos);
QUIRA_HOST_ENTRY("ex_titulo_pagar", host::Menu::Financeiro, "Títulos a pagar", openTitulos);
