// "titulos": the payable-title list searched as a clerk searches it. The library's list
// (ex_titulo_pagar) is opened and worked from outside inside its modal loop: the state
// boxes, the company, the field, its operator, the words and their case set, "Pesquisar"
// clicked, and each title of its grid printed on one line. The menu entry opens the same
// list for a person.

#include "host/entry.h"
#include "host/host_session.h"
#include "host/screen_driver.h"
#include "host/title_list.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_session.h"
#include "host/verbs/titulos/title_list_grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextStream>
#include <optional>

namespace {

const char *const kUso =
    "uso: titulos [--abertos S|N] [--liquidados S|N] [--vencidos S|N] [--pagfor S|N] [--filial N]\n"
    "             [--campo N --operador OP] [--texto TEXTO] [--caixa maiusculas|minusculas|identico]\n";

QString uso() { return QString::fromUtf8(kUso).trimmed(); }

struct Opcoes {
    bool abertos = true, liquidados = false, vencidos = false, pagfor = false;
    int filial = 0;
    qint64 campo = 0;
    std::optional<QString> operador;
    QString texto;
    const char *caixa = "RadioMaiuscula";
};

const std::initializer_list<host::VerbArgs::Option> kOpcoes = {
    {"--abertos", true}, {"--liquidados", true}, {"--vencidos", true}, {"--pagfor", true}, {"--filial", true},
    {"--campo", true},   {"--operador", true},   {"--texto", true},    {"--caixa", true}};

// An S|N option's answer; its default when not given.
bool simNao(const host::VerbArgs &line, const char *nome, bool padrao)
{
    if (!line.has(nome))
        return padrao;
    const QString v = line.value(nome);
    if (v != QLatin1String("S") && v != QLatin1String("N"))
        line.refuse(QStringLiteral("%1 %2: a resposta deve ser S ou N.").arg(QLatin1String(nome), v));
    return v == QLatin1String("S");
}

// The list's radio button for the case the words are compared in.
const char *caixa(const host::VerbArgs &line)
{
    static const std::pair<const char *, const char *> kCaixas[] = {
        {"maiusculas", "RadioMaiuscula"}, {"minusculas", "RadioMinuscula"}, {"identico", "RadioIdentico"}};
    if (!line.has("--caixa"))
        return kCaixas[0].second;
    for (const auto &[nome, botao] : kCaixas)
        if (line.value("--caixa") == QLatin1String(nome))
            return botao;
    line.refuse(QStringLiteral("--caixa %1: a caixa deve ser maiusculas, minusculas ou identico.").arg(line.value("--caixa")));
}

Opcoes leOpcoes(const QStringList &args)
{
    const host::VerbArgs line(args, uso(), kOpcoes);
    if (!line.positional().isEmpty())
        line.refuse();
    Opcoes o;
    o.abertos = simNao(line, "--abertos", true);
    o.liquidados = simNao(line, "--liquidados", false);
    o.vencidos = simNao(line, "--vencidos", false);
    o.pagfor = simNao(line, "--pagfor", false);
    o.filial = int(line.number("--filial", QStringLiteral("a filial")));
    o.campo = line.number("--campo", QStringLiteral("o campo"));
    if (line.has("--operador"))
        o.operador = line.value("--operador");
    o.texto = line.value("--texto");
    o.caixa = caixa(line);
    return o;
}

// The field and its operator chosen in the list's boxes, which offer the fields and each
// field's operators; a UsageError for what they do not offer.
void escolheCampo(QWidget *lista, const Opcoes &o)
{
    auto *campos = host::controlOf<QComboBox>(lista, "ComboBox1");
    if (o.campo < 0 || o.campo >= campos->count())
        throw host::UsageError(QStringLiteral("--campo %1: o campo deve ser de 0 a %2.").arg(o.campo).arg(campos->count() - 1)
                               + u'\n' + uso());
    campos->setCurrentIndex(int(o.campo));
    auto *operadores = host::controlOf<QComboBox>(lista, "ComboBox2");
    if (!o.operador)
        return;
    const int escolhido = operadores->findText(*o.operador, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (escolhido < 0) {
        QStringList oferecidos;
        for (int i = 0; i < operadores->count(); ++i)
            oferecidos << operadores->itemText(i);
        throw host::UsageError(QStringLiteral("--operador %1: o operador do campo %2 deve ser %3.")
                                   .arg(*o.operador)
                                   .arg(o.campo)
                                   .arg(oferecidos.join(QStringLiteral(", ")))
                               + u'\n' + uso());
    }
    operadores->setCurrentIndex(escolhido);
}

// The boxes set as the options say and the search run; false when the list does not
// offer the company, whose titles it then cannot show.
bool pesquisa(QWidget *lista, const Opcoes &o)
{
    host::controlOf<QCheckBox>(lista, "CheckBox1")->setChecked(o.abertos);
    host::controlOf<QCheckBox>(lista, "CheckBox2")->setChecked(o.liquidados);
    host::controlOf<QCheckBox>(lista, "CheckBox3")->setChecked(o.vencidos);
    host::controlOf<QCheckBox>(lista, "CheckBox4")->setChecked(o.pagfor);
    auto *empresas = host::controlOf<QComboBox>(lista, "Combo_Empresa");
    const int empresa = empresas->findData(o.filial);
    if (empresa < 0)
        return false;
    empresas->setCurrentIndex(empresa);
    escolheCampo(lista, o);
    host::controlOf<QLineEdit>(lista, "Word_Search")->setText(o.texto);
    host::controlOf<QAbstractButton>(lista, o.caixa)->setChecked(true);
    host::controlOf<QAbstractButton>(lista, "B_Pesquisa")->click();
    return true;
}

int runTitulos(const host::HostOptions &options, const QStringList &args)
{
    const Opcoes o = leOpcoes(args);
    host::VerbSession verb(options);
    std::optional<host::UsageError> recusa;
    host::TitleListRows linhas;
    const host::TitleListRun lista = host::inTitleList(verb.library(), [&](QWidget *l) {
        // A wrong command line is told as such once the list has closed.
        try {
            if (pesquisa(l, o))
                linhas = host::titleListRows(l);
        } catch (const host::UsageError &e) {
            recusa = e;
        }
    });
    if (recusa)
        throw *recusa;
    if (!lista.failure.isEmpty())
        return host::failed(lista.failure);
    if (!lista.shown || verb.problemsReported())
        return host::kVerbFailed;
    QTextStream out(stdout);
    out << host::kTitleListColumns.join(u';') << "\n";
    for (const QStringList &linha : linhas)
        out << linha.join(u';') << "\n";
    out << linhas.size() << " título(s)\n";
    return host::kVerbDone;
}

void openTitulos(host::HostSession &, void *entryPoint)
{
    reinterpret_cast<void (*)(void *, bool)>(entryPoint)(nullptr, false);
}

} // namespace

QUIRA_HOST_VERB("titulos", "titulos [--abertos S|N ...]",
                "pesquisa os títulos a pagar como a lista pesquisa e mostra uma linha por título", runTitulos);
QUIRA_HOST_ENTRY("ex_titulo_pagar", host::Menu::Financeiro, "Títulos a pagar", openTitulos);
