/*
 * Prints a run of boletos on a text printer, one page per row of the data set, and records their
 * bank numbers. The rows are read twice: first into a list of marks, then field by field onto the
 * pages, with numbers counted up from the same first one. Once the set-up is confirmed, the
 * numbers are reserved and the claim is committed before the report is closed, and the titles are
 * marked in a second transaction after it. The claim is carried through these stages, so an
 * interruption at any of them leaves a trace in the database. A refusal shows its message and
 * leaves by exception, which discards a report still open.
 */
#include "src/printing/impressao_boleto.h"

#include "src/printing/aviso_impressao.h"
#include "src/printing/boleto_form.h"
#include "src/printing/print_claim.h"
#include "src/printing/title_marks.h"
#include "src/common/rotinas_globais.h"

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"
#include "platform/textprinter/text_printer.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace quira::printing {

namespace {

const QString kSqlNotas = QStringLiteral(
    "select OBSERVACAO2 from QUIRA_FIN.TITULO_RECEBER_OBSERVACAO"
    " where SEQUENCIAL_TITULO_RECEBER = :seq order by ID_TITULO_RECEBER_OBSERVACAO");

// A cooperative's forms carry the invoice numbers kept in the title's observations.
bool imprimeNotasFiscais()
{
    // A missing setting, a zero and a negative code all count as no cooperative.
    const QVariant cooperativa = common::ValorConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    return !cooperativa.isNull() && cooperativa.toDouble() > 0;
}

// Keeps one query for the whole run and binds it anew for each title.
class NotasFiscais {
public:
    NotasFiscais() { m_query.SQL.SetText(kSqlNotas); }
    QString de(qint64 titulo)
    {
        // The query is closed before it is bound again, so each title gets its own result and not
        // the rows of the one before.
        m_query.Close();
        m_query.ParamByName(QStringLiteral("seq"))->SetAsLargeInt(titulo);
        m_query.Open();
        QStringList numeros;
        for (m_query.First(); !m_query.Eof(); m_query.Next())
            numeros << m_query.FieldByName(QStringLiteral("OBSERVACAO2"))->AsString();
        m_query.Close();
        // Rows 101 and 102 give "Nota Fiscal: 101/102", in the order of their ids; a title without
        // observations gives a null string, without the label.
        return numeros.isEmpty() ? QString() : QStringLiteral("Nota Fiscal: ") + numeros.join(QLatin1Char('/'));
    }

private:
    db::TQuery m_query{QStringLiteral("Data_Base")};
};

// Applies the measures the form states. One it leaves out keeps the value RDprint already has,
// which may come from the host or from a form printed earlier, as nothing here restores it. Runs
// before Abrir.
void definePagina(const BoletoPagina &pagina, textprinter::TTextPrinter &RDprint)
{
    if (pagina.linhas)
        RDprint.TamanhoQteLinhas = *pagina.linhas;
    if (pagina.colunas)
        RDprint.TamanhoQteColunas = *pagina.colunas;
    if (pagina.linhasPorPolegada)
        RDprint.TamanhoQteLPP = *pagina.linhasPorPolegada;
    if (pagina.fonte)
        RDprint.FonteTamanhoPadrao = *pagina.fonte;
}

void preenche(const BoletoForm &form, const BoletoRow &row, textprinter::TTextPrinter &RDprint)
{
    // Each field passes two filters before it is printed: its condition on the row, when it has
    // one, and a text that is not empty.
    for (const BoletoCampo &campo : form.campos) {
        if (campo.quando && !campo.quando(row))
            continue;
        const QString texto = campo.conteudo(row);
        if (texto.isEmpty())
            continue;
        // The column is worked out from the length of the text, so a form can place a field
        // according to how wide its content is.
        RDprint.ImpF(campo.linha, form.colunaDe(campo, int(texto.size())), texto, campo.estilo);
    }
}

// One title of the run with the number it is to get. The list is filled before the report opens,
// so numbering, marking and messages work from it and do not go back to the data set.
struct Marca {
    QVariant titulo;
    qint64 numero;
    QString numeroTitulo;
    // The bank number the host's data set showed for the title, when it shows one: the
    // title is numbered only from it.
    std::optional<QString> lido;
    // The number's row in its series, when this run wrote it (taken back when the printer fails).
    bool numeroNovo = false;
};

QStringList titulosDe(const std::vector<Marca> &marcas)
{
    QStringList titulos;
    for (const Marca &m : marcas)
        titulos << m.numeroTitulo;
    return titulos;
}

const QString kSqlTituloAgora = QStringLiteral(
    "select NUMERO_TITULO_BANCO, SITUACAO, CODIGO_EMPRESA from QUIRA_FIN.TITULO_RECEBER"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo");
// The title a number of the form's series already went to, in the title's company.
const QString kSqlNumeroDaSerie = QStringLiteral(
    "select b.SEQUENCIAL_TITULO_RECEBER, t.NUMERO_TITULO from QUIRA_FIN.BOLETO_NUMERO b"
    " left join QUIRA_FIN.TITULO_RECEBER t on t.SEQUENCIAL_TITULO_RECEBER = b.SEQUENCIAL_TITULO_RECEBER"
    " where b.FORMULARIO = :formulario and b.CODIGO_EMPRESA = :empresa and b.NUMERO = :numero");
// A title of the company numbered before the series were kept: its bank is not known, its
// number is taken for every form.
const QString kSqlNumeroSemSerie = QStringLiteral(
    "select t.NUMERO_TITULO from QUIRA_FIN.TITULO_RECEBER t"
    " where t.NUMERO_TITULO_BANCO = :numero and t.SEQUENCIAL_TITULO_RECEBER <> :titulo"
    " and nvl(t.CODIGO_EMPRESA, 0) = :empresa"
    " and not exists (select 1 from QUIRA_FIN.BOLETO_NUMERO b"
    "                  where b.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER)");
// The insert is what finally reserves a number: tomado relies on the table refusing a second row
// for the same one.
const QString kSqlGuardaNumero = QStringLiteral(
    "insert into QUIRA_FIN.BOLETO_NUMERO (FORMULARIO, CODIGO_EMPRESA, NUMERO, SEQUENCIAL_TITULO_RECEBER)"
    " values (:formulario, :empresa, :numero, :titulo)");
// Matches the title as well as the number, so it cannot free a number that another title holds.
const QString kSqlDevolveNumero = QStringLiteral(
    "delete from QUIRA_FIN.BOLETO_NUMERO"
    " where FORMULARIO = :formulario and NUMERO = :numero and SEQUENCIAL_TITULO_RECEBER = :titulo");
const QString kEnsaio = QStringLiteral("quira_ensaio_boletos");
const QString kGuarda = QStringLiteral("quira_numero_boleto");

// Abort leaves by an exception, so a refusal inside a transaction skips its commit, and one raised
// while the report is open reaches the handler that discards it. Callers count on it not
// returning.
[[noreturn]] void recusa(const QString &texto)
{
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

// Gives the first row as texts keyed by upper-case field name, so lookups do not depend on the
// case the driver reports. No row gives an empty map, in which each lookup yields an empty text.
QVariantMap umaLinha(db::TQuery &q, const char *parametro, const QVariant &valor)
{
    q.Close();
    q.ParamByName(QLatin1String(parametro))->SetValue(valor);
    q.Open();
    QVariantMap linha;
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            linha.insert(q.Fields[i]->FieldName().toUpper(), q.Fields[i]->AsString());
    return linha;
}

// For statements without parameters, here the savepoint commands. Each call uses a query of its
// own, leaving the prepared ones with their bindings.
void executa(const QString &sql)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.ExecSQL();
}

// The title another boleto of the form's series and the title's company got `m`'s number
// for, or nothing; the number kept for `m` in its series when it is free.
class Series {
public:
    // The form's name is the key of its series. desnumera builds the same key from form.nome; if
    // the two differed, numbers would not be given back.
    explicit Series(const BoletoForm &form) : m_formulario(QString::fromUtf8(form.nome))
    {
        m_agora.SQL.SetText(kSqlTituloAgora);
        m_daSerie.SQL.SetText(kSqlNumeroDaSerie);
        m_semSerie.SQL.SetText(kSqlNumeroSemSerie);
        m_guarda.SQL.SetText(kSqlGuardaNumero);
    }
    QVariantMap agora(const Marca &m) { return umaLinha(m_agora, "titulo", m.titulo); }
    // The title the number of `m` went to in its series, and that title's number.
    std::optional<std::pair<qint64, QString>> daSerie(const Marca &m, qint64 empresa)
    {
        m_daSerie.Close();
        m_daSerie.ParamByName(QStringLiteral("formulario"))->SetAsString(m_formulario);
        m_daSerie.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(empresa);
        m_daSerie.ParamByName(QStringLiteral("numero"))->SetAsLargeInt(m.numero);
        m_daSerie.Open();
        // No row means the number is free in this series. A row whose title is gone still counts
        // as taken, because the left join keeps it, with no title number to show.
        if (m_daSerie.IsEmpty())
            return std::nullopt;
        return std::pair{m_daSerie.Fields[0]->AsLargeInt(), m_daSerie.Fields[1]->AsString()};
    }
    // Returns nothing when `m` may use its number, and otherwise the number of the title that
    // holds it. The checks go from the form's own series to the titles without a series, and then
    // to the insert, which settles a race the two reads cannot see. Must run inside a transaction,
    // as it sets a savepoint.
    std::optional<QString> tomado(Marca &m, qint64 empresa)
    {
        if (const auto outro = daSerie(m, empresa)) {
            // numeroNovo stays false on this path, so a printer failure will not delete a row that
            // this run did not write.
            if (outro->first == m.titulo.toLongLong())
                return std::nullopt;  // the title's own number, given again
            return outro->second;
        }
        m_semSerie.Close();
        m_semSerie.ParamByName(QStringLiteral("numero"))->SetAsString(QString::number(m.numero));
        m_semSerie.ParamByName(QStringLiteral("titulo"))->SetValue(m.titulo);
        m_semSerie.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(empresa);
        m_semSerie.Open();
        if (!m_semSerie.IsEmpty())
            return m_semSerie.Fields[0]->AsString();
        m_guarda.ParamByName(QStringLiteral("formulario"))->SetAsString(m_formulario);
        m_guarda.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(empresa);
        m_guarda.ParamByName(QStringLiteral("numero"))->SetAsLargeInt(m.numero);
        m_guarda.ParamByName(QStringLiteral("titulo"))->SetValue(m.titulo);
        // Another station may be giving the number at this very moment: its key waits for
        // that station's transaction and then refuses the number, which is then named.
        executa(QStringLiteral("SAVEPOINT ") + kGuarda);
        try {
            m_guarda.ExecSQL();
        } catch (const db::EDatabaseError &) {
            // Undoes the failed insert alone; the numbers already taken for earlier titles of the
            // run stay in the transaction.
            executa(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kGuarda);
            executa(QStringLiteral("RELEASE SAVEPOINT ") + kGuarda);
            // The series is read again because the other station's row may have appeared since the
            // first look. If no other title is found there, the insert failed for some other
            // reason and the error goes on to numera.
            if (const auto outro = daSerie(m, empresa); outro && outro->first != m.titulo.toLongLong())
                return outro->second;
            throw;
        }
        executa(QStringLiteral("RELEASE SAVEPOINT ") + kGuarda);
        // Set after the insert has succeeded, since desnumera deletes exactly the rows flagged
        // here.
        m.numeroNovo = true;
        return std::nullopt;
    }

private:
    QString m_formulario;
    db::TQuery m_agora{QStringLiteral("Data_Base")}, m_daSerie{QStringLiteral("Data_Base")},
        m_semSerie{QStringLiteral("Data_Base")}, m_guarda{QStringLiteral("Data_Base")};
};

[[noreturn]] void naoMarcados(const std::vector<Marca> &marcas, const QString &numeros, const db::EDatabaseError &erro)
{
    // Both texts go in through one arg call, so a "%1" or "%2" inside the server's message is not
    // taken for a placeholder.
    recusa((marcas.size() == 1 ? QStringLiteral("Não foi possível marcar o boleto %1 como impresso: %2")
                               : QStringLiteral("Não foi possível marcar os boletos %1 como impressos: %2"))
               .arg(numeros, erro.Message()));
}

// Before the forms go: each title's number taken in its series, the marks tried and taken
// back (a title that refuses its mark refuses the run before anything is printed), and the
// claim saying where the forms go, in one transaction. A number another title holds, or a
// title another run numbered since the host read it, refuses the run.
void numera(const BoletoForm &form, std::vector<Marca> &marcas, PrintClaim &claim, const QString &numeros,
            const QString &onde)
{
    try {
        MarkTransaction transacao;
        Series series(form);
        for (Marca &m : marcas) {
            const QVariantMap antes = series.agora(m);
            const QString numeroAntes = antes.value(QStringLiteral("NUMERO_TITULO_BANCO")).toString();
            // Catches a title numbered between the host's read and now: if the host saw it blank
            // and the server now has 4711, the run is refused. Blanks around the values do not
            // count as a difference, and a data set without the field skips the check.
            if (m.lido && m.lido->trimmed() != numeroAntes.trimmed())
                recusa(QStringLiteral("O título %1 acaba de ser impresso com o número do banco %2 em outra impressão: "
                                      "nenhum boleto foi impresso.")
                           .arg(m.numeroTitulo, numeroAntes));
            // A title without a company becomes 0 here, the same value nvl gives in the query for
            // titles outside any series, so the two sides compare equal.
            const qint64 empresa = antes.value(QStringLiteral("CODIGO_EMPRESA")).toLongLong();
            // Numbers are taken title by title, but a refusal at the third also drops the first
            // two, because nothing is committed until the whole list has passed.
            if (const auto outro = series.tomado(m, empresa))
                recusa(QStringLiteral("O número do banco %1 já é o do título %2: nenhum boleto foi impresso.")
                           .arg(m.numero)
                           .arg(*outro));
        }
        // The savepoint comes after the numbers are taken, so rolling back to it removes the trial
        // marks and keeps the reserved numbers.
        executa(QStringLiteral("SAVEPOINT ") + kEnsaio);
        {
            TitleMarks ensaio;
            for (const Marca &m : marcas)
                ensaio.boletoImpresso(m.titulo, m.numero);
        }
        executa(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kEnsaio);
        executa(QStringLiteral("RELEASE SAVEPOINT ") + kEnsaio);
        // Written in the same transaction as the numbers: once the commit succeeds, both are on
        // record before Fechar sends anything.
        claim.handingOver(onde);
        transacao.commit();
    } catch (const MarksUnconfirmed &) {
        // Whether the commit took effect is unknown here, so the message says nothing was printed
        // but does not say the numbers were left unrecorded.
        const bool um = marcas.size() == 1;
        recusa(QStringLiteral("O servidor não confirmou a gravação %1 (a conexão com ele caiu): nenhum boleto foi "
                              "impresso. Confira %2: a próxima impressão destes boletos diz o que ficou gravado.")
                   .arg(um ? QStringLiteral("do número do banco do boleto ") + numeros
                           : QStringLiteral("dos números do banco dos boletos ") + numeros,
                        (um ? QStringLiteral("o boleto ") : QStringLiteral("os boletos ")) + numeros));
    } catch (const db::EDatabaseError &erro) {
        naoMarcados(marcas, numeros, erro);
    }
}

// The printer failed with nothing handed over: the numbers are free again.
void desnumera(const BoletoForm &form, const std::vector<Marca> &marcas, PrintClaim &claim)
{
    // Numbers and claim go back together: if a delete fails, the claim is not taken back either.
    MarkTransaction transacao;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlDevolveNumero);
    for (const Marca &m : marcas) {
        if (!m.numeroNovo)
            continue;
        q.ParamByName(QStringLiteral("formulario"))->SetAsString(QString::fromUtf8(form.nome));
        q.ParamByName(QStringLiteral("numero"))->SetAsLargeInt(m.numero);
        q.ParamByName(QStringLiteral("titulo"))->SetValue(m.titulo);
        q.ExecSQL();
    }
    claim.handedBack();
    transacao.commit();
}

// The forms are whole where they went: the titles marked with their numbers, in one
// transaction with the claim. A mark that cannot be recorded leaves the claim saying the
// forms went unrecorded, for the next run to tell.
void marca(const std::vector<Marca> &marcas, PrintClaim &claim, const QString &numeros, const QString &onde)
{
    try {
        MarkTransaction transacao;
        TitleMarks marcar;
        // The same marks that numera tried and rolled back, this time to stay.
        for (const Marca &m : marcas)
            marcar.boletoImpresso(m.titulo, m.numero);
        claim.recorded();
        transacao.commit();
    } catch (const MarksUnconfirmed &) {
        // The paper is already out at this point, so the text sends the clerk to check it before
        // printing again. The refusal also ends ImprimeBoletos before its success notice.
        recusa((marcas.size() == 1
                    ? QStringLiteral("O boleto %1 foi entregue %2, mas o servidor não confirmou que foi marcado como "
                                     "impresso (a conexão com ele caiu): confira o boleto %1 %2 antes de imprimi-lo de "
                                     "novo; a próxima impressão dele diz o que ficou gravado.")
                    : QStringLiteral("Os boletos %1 foram entregues %2, mas o servidor não confirmou que foram marcados "
                                     "como impressos (a conexão com ele caiu): confira os boletos %1 %2 antes de "
                                     "imprimi-los de novo; a próxima impressão deles diz o que ficou gravado."))
                   .arg(numeros, onde));
    } catch (const db::EDatabaseError &erro) {
        recusa((marcas.size() == 1 ? QStringLiteral("O boleto %1 foi entregue %2, mas não pôde ser marcado como impresso: %3")
                                   : QStringLiteral("Os boletos %1 foram entregues %2, mas não puderam ser marcados como "
                                                    "impressos: %3"))
                   .arg(numeros, onde, erro.Message()));
    }
}

// Describes the run for its claim: the title keys, a description and what the clerk should check.
// Needs at least one title, since it reads the first mark.
Impressao impressaoDe(const std::vector<Marca> &marcas)
{
    Impressao impressao{Formulario::Boletos, {}, {}, {}};
    for (const Marca &m : marcas)
        impressao.chaves.push_back(m.titulo.toLongLong());
    const int quantos = int(marcas.size());
    const QString numeros = faixa(quantos, marcas.front().numero);
    const QStringList titulos = titulosDe(marcas);
    // The first arg fills %1 with the count and the second fills the other four at once: three
    // titles give "3 boletos (", the range, ", títulos ", the list and ")".
    impressao.descricao = QStringLiteral("%1 %2 (%3, %4 %5)")
                              .arg(quantos)
                              .arg(quantos == 1 ? QStringLiteral("boleto") : QStringLiteral("boletos"), numeros,
                                   quantos == 1 ? QStringLiteral("título") : QStringLiteral("títulos"), lista(titulos));
    impressao.confira = (quantos == 1 ? QStringLiteral("o boleto ") : QStringLiteral("os boletos ")) + numeros;
    return impressao;
}

} // namespace

// Rows are matched to numbers by position alone, so Dados must give the same rows in the same
// order on both passes; otherwise a page would carry a number recorded for another title.
void ImprimeBoletos(const BoletoForm &form, db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    Dados.Open();
    // Read once, from the row Dados stands on after opening. With 500 there and three rows, the
    // titles get 500, 501 and 502.
    qint64 numero = Dados.FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsLargeInt();
    Dados.First();
    // Null when the data set has no such field; each mark then holds no read value, and numera has
    // nothing to compare for it.
    const db::TField *lido = Dados.FindField(QStringLiteral("NUMERO_TITULO_BANCO"));
    std::vector<Marca> marcas;
    for (qint64 n = numero; !Dados.Eof(); Dados.Next(), ++n)
        marcas.push_back({Dados.FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value(), n,
                          Dados.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                          lido ? std::optional<QString>(lido->AsString()) : std::nullopt});
    // The first pass ended past the last row; without this the printing loop would not run at all.
    Dados.First();
    std::optional<PrintClaim> claim;
    // An empty data set gets no claim, because there is no first mark to describe it with.
    if (!marcas.empty())
        claim.emplace(impressaoDe(marcas));
    const QString numeros = marcas.empty() ? QString() : faixa(int(marcas.size()), marcas.front().numero);
    definePagina(form.pagina, RDprint);
    RDprint.Abrir();
    QString onde;
    // From Abrir until the hand-over, any exception, including a refusal by numera, discards the
    // report, so nothing is printed and none stays open.
    try {
        // The setting is looked up just for forms that carry invoice numbers, and once per run.
        const bool notas = form.notasFiscais && imprimeNotasFiscais();
        NotasFiscais notasFiscais;
        while (!Dados.Eof()) {
            const QVariant titulo = Dados.FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value();
            const BoletoRow row(Dados, numero, notas ? notasFiscais.de(titulo.toLongLong()) : QString());
            preenche(form, row, RDprint);
            Dados.Next();
            ++numero;
            // Asked after moving on, so a page is added only when another title follows: three
            // titles make two page breaks and no blank last page.
            if (!Dados.Eof())
                RDprint.Novapagina();
        }
        // Cancelling returns before numera, so no number is taken and no title is marked.
        if (!RDprint.Setup()) {
            RDprint.Fechar();  // prints nothing: the set-up was cancelled
            return;
        }
        // Asked after the set-up is confirmed and kept for later, as the claim, the failure
        // messages and the final notice all name the same place.
        onde = RDprint.whereDelivered();
        if (!marcas.empty())
            numera(form, marcas, *claim, numeros, onde);
    } catch (...) {
        RDprint.Descartar();
        throw;
    }
    // Outside the earlier try, so a failure while closing takes the path that frees the numbers
    // instead of the one that discards the report.
    try {
        RDprint.Fechar();
    } catch (...) {
        // The printer's failure is what the clerk is told; a claim that cannot be taken
        // back stays for the next run to tell, as a run cut off there leaves it.
        if (claim) {
            try {
                desnumera(form, marcas, *claim);
            } catch (...) {
            }
        }
        // Passes on the exception from Fechar; one raised while giving the numbers back has
        // already ended in the inner handler.
        throw;
    }
    // Past this point the claim exists, as it was created for every run with at least one title.
    if (marcas.empty())
        return;
    // Does not return when the marks cannot be recorded, so the notice below is shown only for
    // titles that are marked.
    marca(marcas, *claim, numeros, onde);
    AvisaImpressao(AvisoBoletos(titulosDe(marcas), marcas.front().numero, onde));
    // Comes last, after the clerk has had the notice; a run cut off before it leaves the claim
    // without this step.
    claim->told();
}

// This and the entry points below differ only in the form they pass; page, fields and series name
// all come from it.
void ImpressaoBoletoSorvani(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioSorvani(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaBancoDoBrasil(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioBancoDoBrasil(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaBradesco(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioBradesco(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaCredinosp(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioCredinosp(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaReal(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioReal(), Dados, RDprint);
}

} // namespace quira::printing
