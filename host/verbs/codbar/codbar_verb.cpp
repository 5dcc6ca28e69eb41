// quira-host codbar [--tipo ID] [--linha] CODIGO: what the payment-modality screen makes
// of a code typed into a bar-code edit, through the library as the ERP reaches it: the
// first stored modality row opened from the title list and the title's detail, worked
// and left unsaved. A utility or tax code (starting with 8) goes to the Santander page's
// "Contas e Tributos com Código de Barras" tab, which splits it into the blocks of its
// typed line, value and due date; a boleto's bar code (or typed line, --linha) to the
// Itaú page's boleto tab, with the code's bank as the boleto's bank (whose default
// bar-code type the screen proposes) or bar-code type ID, and the columns the screen's
// layout cuts from it, its due date among them, are read from the grid under the edit; a
// bank without a type of its own, or a type without rows, cuts the positions every boleto
// shares, and the screen's note of it is printed first. A refused code is told on
// standard error (status 1) in the screen's words; otherwise "ok" and the result. The
// code may be given as the slip prints it: dots, spaces and hyphens are dropped.

#include "host/screen_driver.h"
#include "host/title_list.h"
#include "host/verb.h"
#include "host/verb_args.h"
#include "host/verb_session.h"
#include "host/modality_screen.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QTextStream>

namespace {

const char *const kUso = "uso: quira-host codbar [--tipo ID] [--linha] CODIGO";

const QString kLinhaDigitavel = QStringLiteral("Linha Digitável");

struct Pedido {
    QString codigo;
    bool linha = false;
    QString tipo;  // empty: the default of the code's bank
};

// As the slip prints it, a code is grouped by dots, spaces and hyphens.
QString semSeparadores(const QString &texto)
{
    QString codigo;
    for (const QChar c : texto)
        if (c != u'.' && c != u'-' && !c.isSpace())
            codigo += c;
    return codigo;
}

bool soDigitos(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

// A utility or tax code: its bar code, or its typed line of 48 digits, starts with 8.
bool arrecadacao(const Pedido &p)
{
    return p.codigo.startsWith(u'8') && (!p.linha || (p.codigo.size() == 48 && soDigitos(p.codigo)));
}

// The layout radio's item of that caption clicked.
void escolheLeiaute(QWidget *tela, const char *radio, const QString &item)
{
    for (QAbstractButton *b : host::controlOf<QWidget>(tela, radio)->findChildren<QAbstractButton *>())
        if (b->text().remove(u'&') == item) {
            host::clickInto(b);
            b->click();
            return;
        }
    throw std::runtime_error(std::string("A tela não oferece ") + item.toStdString() + " em " + radio + ".");
}

void modalidade(QWidget *tela, const char *lista, const QString &item)
{
    if (!host::chooseInList(host::controlOf<QWidget>(tela, lista), item))
        throw std::runtime_error(std::string("A tela não oferece a modalidade ") + item.toStdString() + ".");
}

// Typed and left by Tab; false when the screen refused it (its box is on standard error).
bool digita(QWidget *tela, const char *nome, const QString &texto, const std::function<bool()> &recusou)
{
    auto *edit = host::controlOf<QLineEdit>(tela, nome);
    host::typeInto(edit, texto);
    host::pressKey(edit, Qt::Key_Tab);
    return !recusou();
}

QStringList contaOuTributo(QWidget *tela, const Pedido &p, const std::function<bool()> &recusou)
{
    host::choosePayingBank(tela, 33);
    modalidade(tela, "dbFormaLancamentoSantander", QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
    host::clickTabCaptioned(tela, QStringLiteral("Contas e Tributos com Código de Barras"));
    static const char *const kBlocos[] = {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
                                          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"};
    if (p.linha) {
        escolheLeiaute(tela, "rgTipoLayoutSantanderCtaTriComCodigoBarra", kLinhaDigitavel);
        for (int i = 0; i < 4; ++i)
            if (!digita(tela, kBlocos[i], p.codigo.mid(12 * i, 12), recusou))
                return {};
    } else if (!digita(tela, "edtCodBarraSantanderCtaTriComCodigoBarra", p.codigo, recusou)) {
        return {};
    }
    QStringList saida{QStringLiteral("ok")};
    QString linha;
    for (int i = 0; i < 4; ++i) {
        const QString bloco = host::controlOf<QLineEdit>(tela, kBlocos[i])->text().trimmed();
        saida << QStringLiteral("bloco%1=%2").arg(i + 1).arg(bloco);
        linha += bloco;
    }
    saida << QStringLiteral("linha_digitavel=") + linha;
    const QString valor = host::controlOf<QLineEdit>(tela, "edtValorSantanderCtaTriComCodigoBarra")->text().trimmed();
    // FEBRABAN's value identifier, the code's third digit: 6 and 8 carry an amount in
    // reais, 7 and 9 a reference value.
    const QChar identificador = linha.size() > 2 ? linha.at(2) : QChar();
    const bool emReais = (identificador == u'6' || identificador == u'8')
                         && QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(valor) > 0;
    saida << QStringLiteral("valor=") + valor + (emReais ? QString() : QStringLiteral(" (não é valor em reais)"));
    // What the date box shows: nothing for a code without a due date.
    saida << QStringLiteral("vencimento=")
                 + host::controlOf<QAbstractSpinBox>(tela, "edtDataVencimentoSantanderCtaTriComCodigoBarra")->text().trimmed();
    return saida;
}

// The grid under the boleto edit: each column of the row the layout cut, with its value.
QStringList cortado(QWidget *tela)
{
    const QAbstractItemModel &m = *host::controlOf<QAbstractItemView>(tela, "grd_dbeCampoBoletoItau")->model();
    int coluna = -1, valor = -1;
    for (int c = 0; c < m.columnCount(); ++c) {
        const QString titulo = m.headerData(c, Qt::Horizontal).toString();
        if (titulo == QLatin1String("Coluna"))
            coluna = c;
        else if (titulo == QLatin1String("Valor"))
            valor = c;
    }
    if (coluna < 0 || valor < 0)
        throw std::runtime_error("A grade do leiaute não mostra coluna e valor.");
    QStringList saida;
    for (int r = 0; r < m.rowCount(); ++r)
        saida << m.index(r, coluna).data(Qt::EditRole).toString() + u'='
                     + m.index(r, valor).data(Qt::EditRole).toString().trimmed();
    return saida;
}

QStringList boleto(QWidget *tela, const Pedido &p, const std::function<bool()> &recusou)
{
    host::choosePayingBank(tela, 341);
    modalidade(tela, "dbFormaLancamentoItau", QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"));
    host::clickTabCaptioned(tela, QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"));
    if (!digita(tela, "dbtCodBancoFornItau", p.codigo.left(3), recusou))
        return {};
    if (!p.tipo.isEmpty() && !digita(tela, "dbtTipoCodBarItau", p.tipo, recusou))
        return {};
    auto *codigo = host::controlOf<QLineEdit>(tela, "edtCodBarItau");
    if (p.linha)
        escolheLeiaute(tela, "rgTipoLayoutItau", kLinhaDigitavel);
    host::typeInto(codigo, p.codigo);
    // A typed line is cut as it is left; a bar code by Enter, after the checks of leaving.
    if (!p.linha)
        host::pressKey(codigo, Qt::Key_Return);
    if (recusou())
        return {};
    host::pressKey(codigo, Qt::Key_Tab);
    if (recusou())
        return {};
    return QStringList{QStringLiteral("ok")} + cortado(tela);
}

// Whether bar-code type `id` is in the register.
bool tipoCadastrado(host::HostSession &session, const QString &id)
{
    db::TQuery q;
    q.SetDatabase(&session.database());
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) N FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id"));
    q.ParamByName(QStringLiteral("id"))->SetAsLargeInt(id.toLongLong());
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
}

int runCodbar(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QLatin1String(kUso), {{"--tipo", true}, {"--linha", false}});
    if (line.positional().size() != 1)
        line.refuse();
    Pedido p;
    p.linha = line.has("--linha");
    if (line.has("--tipo"))
        p.tipo = QString::number(line.number("--tipo", QStringLiteral("o tipo")));
    p.codigo = semSeparadores(line.positional().first());
    host::VerbSession verb(options);
    if (!p.tipo.isEmpty() && !tipoCadastrado(verb.session(), p.tipo))
        return host::failed(QStringLiteral("Tipo de código de barras %1 não cadastrado.").arg(p.tipo));
    qlonglong titulo = 0, linha = 0;
    if (!host::firstStoredModalityRow(titulo, linha))
        return host::failed(QStringLiteral("Os códigos de barras são lidos na modalidade de pagamento de um título, e"
                                           " nenhum título tem modalidade gravada."));
    // The screen's boxes (a refused code's error) are answered OK and told.
    host::BoxAnswerer ok([](const QString &) { return int(vcl::mrOk); });
    const auto recusou = [&verb] { return verb.problemsReported(); };
    QStringList saida;
    const QString falha = host::openModalityScreenUnsaved(verb.session(), titulo, linha, [&](QWidget *tela) {
        saida = arrecadacao(p) ? contaOuTributo(tela, p, recusou) : boleto(tela, p, recusou);
    });
    if (!falha.isEmpty())
        return host::failed(falha);
    if (saida.isEmpty() || verb.problemsReported())
        return host::kVerbFailed;
    QTextStream(stdout) << saida.join(u'\n') << "\n";
    return host::kVerbDone;
}

} // namespace

QUIRA_HOST_VERB("codbar", "codbar [--tipo ID] [--linha] CODIGO",
                "confere um código de barras ou linha digitável e mostra o que o leiaute do banco corta dele",
                runCodbar);
