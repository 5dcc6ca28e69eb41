// The backs: "Este cheque destina-se ao pagamento de: " and the titles each listed cheque
// of the account pays, printed on the back of the bank's forms, cheque by cheque in the
// places the form gives them side by side.

#include "src/printing/cheques/impressao_cheque_orvalen.h"

#include "platform/db/field.h"

namespace quira::printing {

namespace {

const QString kSqlImpressaoVerso = QStringLiteral(
    "select trim(t.NUMERO_TITULO) NUMERO_TITULO, trim(t.NUMERO_TITULO_BANCO) NUMERO_TITULO_BANCO,"
    " trim(e.CODIGO_ESPECIE) CODIGO_ESPECIE"
    " from QUIRA_FIN.PAGAMENTO_TITULO p"
    " join QUIRA_FIN.TITULO_PAGAR t on t.SEQUENCIAL_TITULO_PAGAR = p.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_FIN.ESPECIE_TITULO e on e.SEQUENCIAL_ESPECIE_TITULO = t.SEQUENCIAL_ESPECIE_TITULO"
    " where p.SEQUENCIAL_MOVIMENTO_BANCARIO = :seq");
const QString kDestino = QStringLiteral("Este cheque destina-se ao pagamento de: ");
constexpr int kPrimeiraParte = 20;
constexpr int kParte = 60;
constexpr int kPartes = 5;

QString texto(const db::TDataSet &q, const char *coluna) { return q.FieldByName(QLatin1String(coluna))->AsString(); }

// "<kind>-<bank number>" of each title, its own number where the bank's is "." or "-".
QString titulosDoVerso(db::TQuery &q)
{
    QStringList titulos;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString banco = texto(q, "NUMERO_TITULO_BANCO");
        const bool semNumeroBanco = banco == QLatin1String(".") || banco == QLatin1String("-");
        titulos << texto(q, "CODIGO_ESPECIE") + QLatin1Char('-') + (semNumeroBanco ? texto(q, "NUMERO_TITULO") : banco);
    }
    return titulos.join(QStringLiteral(", "));
}

void imprimeVerso(textprinter::TTextPrinter &RDprint, int linha, int coluna, const QString &titulos)
{
    RDprint.Imp(linha, coluna, kDestino);
    RDprint.Imp(linha, coluna + 41, titulos.left(kPrimeiraParte));
    // Five lines more under it; what is beyond them does not fit on the back.
    for (int i = 0; i < kPartes; ++i) {
        const QString parte = titulos.mid(kPrimeiraParte + i * kParte, kParte);
        if (!parte.isEmpty())
            RDprint.Imp(linha + 1 + i, coluna, parte);
    }
}

} // namespace

void TF_Impressao_Cheque_Orvalen::b_versoClick(QObject *)
{
    if (TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty())
        Impressao_Verso();
}

void TF_Impressao_Cheque_Orvalen::Impressao_Verso()
{
    const cheques::LeiauteCheque leiaute = LeiauteDoBanco();
    abreLista();
    // Lines per inch as the print run sets them: backs printed before any run on a form of
    // 8 lines an inch would otherwise count its lines at 6 and drift from form to form.
    cheques::ImprimeNoFormulario(RDprint1, leiaute, [&] {
        db::TQuery verso(QStringLiteral("Data_Base"));
        verso.SQL.SetText(kSqlImpressaoVerso);
        int i = 0;
        bool novaPagina = false;
        for (TB_Work_Cheque.First(); !TB_Work_Cheque.Eof(); TB_Work_Cheque.Next()) {
            verso.Close();
            verso.ParamByName(QStringLiteral("seq"))
                ->SetAsLargeInt(TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt());
            verso.Open();
            if (verso.IsEmpty())
                continue;
            const QString titulos = titulosDoVerso(verso);
            if (novaPagina)
                RDprint1.Novapagina();
            imprimeVerso(RDprint1, leiaute.extenso1.linha, i * leiaute.largura + 5, titulos);
            novaPagina = ++i == leiaute.quantidade;
            if (novaPagina)
                i = 0;
        }
    });
    TB_Work_Cheque.First();
}

} // namespace quira::printing
