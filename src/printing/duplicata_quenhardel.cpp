/*
 * Prints the duplicatas of the chosen invoices as one text file sent raw to the printer port. Each
 * query row becomes a fixed block of lines, a closing printer command follows the last block, and
 * the file is written, sent and only then are its titles marked. A claim on the titles follows the
 * same steps, so a later run can tell how far this one got. The amount in words goes through the
 * host form's extenso component and members, so a run leaves the last title's words there.
 */
#include "src/printing/duplicata_quenhardel.h"

#include "include/quirafin/nota_faturada.h"
#include "src/common/extenso.h"
#include "src/common/rotinas.h"
#include "src/printing/aviso_impressao.h"
#include "src/printing/extenso_nota.h"
#include "src/printing/print_claim.h"
#include "src/printing/print_formats.h"
#include "src/printing/title_marks.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/text_file.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/dialogs.h"

#include <QDir>
#include <optional>
#include <vector>

namespace quira::printing {

namespace {

const QString kArquivo = QStringLiteral("Dup.txt");
const QString kPorta = QStringLiteral("PRN");
// Starts with "and", so the statement it is added to must already have a where clause and use the
// alias nf. The invoice keys must be in CLAUSULA_IN before the query opens.
const QString kClausulaNotas = QStringLiteral(
    "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 0) ");
// An invoice's duplicatas in the order of their titles: by the invoice alone, their order
// would be whatever the database happens to read them in.
const QString kOrdem = QStringLiteral("order by nf.nota_saida, sequencial_titulo_receber");
// The form is continuous paper: a block one line longer or shorter would shift each duplicata
// after it.
constexpr int kLinhasPorDuplicata = 36;
constexpr int kLarguraExtenso = 90;

QString brancos(int n) { return common::Espacos(n); }

QString campo(const db::TDataSet &d, const char *coluna) { return textoCampo(*d.FieldByName(QLatin1String(coluna))); }

// Replaces the whole statement instead of adding to the last one, so a second call on the same
// query does not pile up clauses.
void abreDuplicatas(db::TQuery &q, const QString &base)
{
    q.Close();
    q.SQL.SetText(base);
    q.SQL.Add(kClausulaNotas);
    q.SQL.Add(kOrdem);
    q.Open();
}

// Looks at the romaneio of the invoice that is current in Q_Nota_Fiscal; a count above zero means
// it has marchant records.
bool romaneioComMarchant(NotaFaturadaHostForm &Form)
{
    db::TQuery &verifica = *Form.Q_VerificaMarchant;
    verifica.Close();
    verifica.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetValue(Form.Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    verifica.Open();
    return verifica.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0;
}

// Where the port takes the file, and the file itself, which stays for a second sending.
QString ondeVaiODup(const QString &arquivo)
{
    const QString alvo = textprinter::portTargetText(kPorta);
    const auto destino = textprinter::PortTarget::parse(alvo);
    // A port target that cannot be parsed is shown as its raw text, so the message still names a
    // destination.
    return QStringLiteral("%1 (arquivo %2, porta %3)").arg(destino ? destino->place() : alvo, arquivo, kPorta);
}

} // namespace

QStringList LinhasDuplicataQuenhardel(const db::TDataSet &d, NotaFaturadaHostForm &Form)
{
    const rtl::Currency valor = d.FieldByName(QStringLiteral("valor"))->AsCurrency();
    // The invoice number becomes a Currency of whole units only so that the mask can pad it: 123
    // prints as 000123.
    const rtl::Currency nota = rtl::Currency::fromUnits(d.FieldByName(QStringLiteral("nota_saida"))->AsLargeInt());
    const QString descricao = campo(d, "descricao");
    const QString uf = campo(d, "uf");
    QStringList linhas;
    linhas.reserve(kLinhasPorDuplicata);
    linhas << QStringLiteral("\x1b\x0f");  // condensed print
    linhas << QString() << QString() << QString() << QString();
    linhas << brancos(90) + campo(d, "data_emissao");
    linhas << QString() << QString() << QString();
    linhas << brancos(38) + formatoMascara(nota, QStringLiteral("000000")) + brancos(17)
                  + formatoMascara(valor, QStringLiteral("###,###,##0.00")) + brancos(17) + campo(d, "numero_titulo")
                  + brancos(9) + campo(d, "data_vencimento");
    for (int i = 0; i < 6; ++i)
        linhas << QString();
    linhas << brancos(47) + campo(d, "razao_social");
    linhas << brancos(47) + campo(d, "endereco");
    linhas << brancos(47) + common::TiraBrancos(descricao) + brancos(54) + uf;
    linhas << brancos(47) + descricao + QStringLiteral(" - ") + uf + brancos(43) + campo(d, "cep");
    linhas << brancos(47) + campo(d, "endereco");
    linhas << brancos(47) + campo(d, "cgc") + brancos(43) + campo(d, "inscricao_estadual");
    linhas << QString() << QString();

    common::TExtenso &extenso1 = extensoDaNota(Form);
    // The component is shared with the screen, so the value must be set before Text() is read for
    // each row.
    extenso1.setValue(valor);
    Form.ExtensoDuplicata = extenso1.Text();
    // Cuts by position, not by word: 200 characters give lines of 90, 90 and 20. For a short text
    // mid() returns an empty string, and the line is still added to keep the layout.
    Form.ExtensoLinha1 = Form.ExtensoDuplicata.mid(0, kLarguraExtenso);
    Form.ExtensoLinha2 = Form.ExtensoDuplicata.mid(kLarguraExtenso, kLarguraExtenso);
    Form.ExtensoLinha3 = Form.ExtensoDuplicata.mid(2 * kLarguraExtenso, kLarguraExtenso);
    linhas << brancos(47) + maiusculas(Form.ExtensoLinha1);
    linhas << brancos(47) + maiusculas(Form.ExtensoLinha2);
    linhas << brancos(47) + maiusculas(Form.ExtensoLinha3);
    // 27 lines are filled by now, so nine empty ones complete the block and the next duplicata
    // starts at the top of its form.
    while (linhas.size() < kLinhasPorDuplicata)
        linhas << QString();
    return linhas;
}

QString FimDuplicatasQuenhardel() { return QStringLiteral("\x1b\x12"); }

void ImpressaoDuplicataQuenhardel(NotaFaturadaHostForm &Form)
{
    // Made absolute once, so the writing, the sending, the host's ArquivoDuplicata and the
    // messages all name the same file.
    const QString arquivo = QDir::current().absoluteFilePath(kArquivo);
    db::TQuery &duplicatas = *Form.Q_Impressao_Duplicata;
    abreDuplicatas(duplicatas, Form.SQLDuplicata);
    // The romaneio's marchant duplicatas are one per invoice; the host's own text stays
    // for its next call.
    if (duplicatas.IsEmpty() && romaneioComMarchant(Form))
        abreDuplicatas(duplicatas, Form.Q_Duplicata_Marchant->SQL.Text());

    // The keys, for the claim and the marks, and the numbers, for the messages, are gathered in
    // the same pass, so nothing after the loop reads the query again.
    QStringList linhas;
    std::vector<QVariant> titulos;
    QStringList numeros;
    for (duplicatas.First(); !duplicatas.Eof(); duplicatas.Next()) {
        linhas << LinhasDuplicataQuenhardel(duplicatas, Form);
        titulos.push_back(duplicatas.FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value());
        numeros << duplicatas.FieldByName(QStringLiteral("numero_titulo"))->AsString();
    }
    linhas << FimDuplicatasQuenhardel();

    // The titles are this run's from before the file is written to after the clerk is told,
    // marked printed once the port has the whole file.
    std::optional<PrintClaim> claim;
    // Without titles the claim stays empty and the steps on it are skipped; the file then holds
    // only the closing command.
    if (!titulos.empty()) {
        std::vector<qint64> chaves;
        for (const QVariant &titulo : titulos)
            chaves.push_back(titulo.toLongLong());
        claim.emplace(ImpressaoDuplicatas(std::move(chaves), numeros));
    }
    rtl::writeTextLines(arquivo, linhas);
    Form.ArquivoDuplicata = arquivo;

    // Handed over whole before the marks: a port that fails leaves nothing marked.
    try {
        // Recorded before the port gets a byte. If the record cannot be confirmed, the run ends
        // here, which is what lets the message say that nothing was sent.
        if (claim)
            claim->handingOver(ondeVaiODup(arquivo));
    } catch (const MarksUnconfirmed &) {
        vcl::MessageDlg(QStringLiteral("O servidor não confirmou a entrega %1 %2 (a conexão com ele caiu): nada foi "
                                       "enviado à impressora; a próxima impressão destas duplicatas diz o que ficou "
                                       "gravado.")
                            .arg(numeros.size() == 1 ? QStringLiteral("da duplicata do título")
                                                     : QStringLiteral("das duplicatas dos títulos"),
                                 lista(numeros)),
                        vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    try {
        textprinter::RawSender::sendTextFile(kPorta, arquivo);
    } catch (...) {
        // A failure while taking the hand-over back is swallowed, so that the rethrow below
        // carries the port's own error to the caller.
        try {
            if (claim)
                claim->handedBack();
        } catch (...) {
            // Left handed over: the next run tells the clerk to check them.
        }
        throw;
    }
    try {
        // The marks and the claim's record share one transaction, and keep() comes last: an
        // exception from any title skips it, so the titles are not kept half marked.
        MarkTransaction transacao;
        TitleMarks marcar;
        for (const QVariant &titulo : titulos)
            marcar.duplicataImpressa(titulo);
        if (claim)
            claim->recorded();
        transacao.keep();
    } catch (const MarksUnconfirmed &) {
        // The file has already gone to the port here, so both messages say where it went: one for
        // marks whose outcome is unknown, the other for marks the database refused, with its
        // reason.
        vcl::MessageDlg(AvisoDuplicatasSemConfirmacao(numeros, ondeVaiODup(arquivo)), vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    } catch (const db::EDatabaseError &erro) {
        vcl::MessageDlg(AvisoDuplicatasNaoMarcadas(numeros, ondeVaiODup(arquivo), erro.Message()), vcl::MsgType::Error,
                        vcl::mbOK);
        rtl::Abort();
    }
    if (!numeros.isEmpty())
        AvisaImpressao(AvisoDuplicatas(numeros, ondeVaiODup(arquivo)));
    // Each failure above leaves the function before this call, so the claim is closed only after a
    // complete run.
    if (claim)
        claim->told();
}

} // namespace quira::printing
