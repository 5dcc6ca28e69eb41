// "titulos": the payable-title list without its window. The list query is shaped and
// run as the screen runs it, on the host's database, and each title is printed on one
// line. The menu entry opens the list itself through the library.

#include "host/entry.h"
#include "host/host_session.h"
#include "host/module_database.h"
#include "host/verb.h"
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

const char *const kColunas[] = {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_EMPRESA", "CODIGO_ESPECIE", "NUMERO_TITULO",
                                "CODIGO_FORNECEDOR",       "RAZAO_SOCIAL_FORNECEDOR", "DATA_VENCIMENTO", "CIFRA",
                                "VALOR",                   "SITUACAO", "RETORNO", "DATA_BAIXA"};

struct Opcoes {
    bool abertos = true, liquidados = false, vencidos = false, pagfor = false;
    int filial = 0;
    PesquisaTitulo pesquisa;
};

bool simNao(const QString &v, bool &out)
{
    if (v != QLatin1String("S") && v != QLatin1String("N"))
        return false;
    out = v == QLatin1String("S");
    return true;
}

bool leOpcoes(const QStringList &args, Opcoes &o)
{
    bool operadorDado = false;
    for (int i = 0; i < args.size(); i += 2) {
        const QString nome = args[i];
        if (i + 1 >= args.size())
            return false;
        const QString v = args[i + 1];
        bool ok = true;
        if (nome == QLatin1String("--abertos"))
            ok = simNao(v, o.abertos);
        else if (nome == QLatin1String("--liquidados"))
            ok = simNao(v, o.liquidados);
        else if (nome == QLatin1String("--vencidos"))
            ok = simNao(v, o.vencidos);
        else if (nome == QLatin1String("--pagfor"))
            ok = simNao(v, o.pagfor);
        else if (nome == QLatin1String("--filial"))
            o.filial = v.toInt(&ok);
        else if (nome == QLatin1String("--campo"))
            o.pesquisa.campo = v.toInt(&ok);
        else if (nome == QLatin1String("--operador")) {
            o.pesquisa.operador = v;
            operadorDado = true;
        } else if (nome == QLatin1String("--texto"))
            o.pesquisa.texto = v;
        else if (nome == QLatin1String("--caixa"))
            o.pesquisa.caixa = v == QLatin1String("minusculas") ? Caixa::Minusculas
                               : v == QLatin1String("identico") ? Caixa::Identico
                                                                : Caixa::Maiusculas;
        else
            return false;
        if (!ok)
            return false;
    }
    if (o.pesquisa.campo < 0 || o.pesquisa.campo >= CamposPesquisa().size())
        return false;
    const QStringList operadores = OperadoresDoCampo(o.pesquisa.campo);
    if (!operadorDado)
        o.pesquisa.operador = operadores.first();
    return operadores.contains(o.pesquisa.operador);
}

int runTitulos(const host::HostOptions &options, const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    Opcoes o;
    if (!leOpcoes(args, o)) {
        err << kUso;
        return 2;
    }
    host::ModuleDatabase database(options);

    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(DesignSqlTituloPagar());
    DefineParametrosBusca(q, o.filial, quira::common::UsuarioBanco(), 0, o.abertos, o.liquidados, o.vencidos);
    q.ParamByName(QStringLiteral("RETORNO_PAGFOR"))->SetAsInteger(o.pagfor ? 1 : 0);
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
    reinterpret_cast<void (*)(void *, bool)>(entryPoint)(nullptr, false);
}

} // namespace

QUIRA_HOST_VERB("titulos", "titulos [--abertos S|N ...]",
                "pesquisa os títulos a pagar como a lista pesquisa e mostra uma linha por título", runTitulos);
QUIRA_HOST_ENTRY("ex_titulo_pagar", host::Menu::Financeiro, "Títulos a pagar", openTitulos);
