// The copy run: a text copy of each listed cheque of the account with the titles it pays,
// written whole into "Cheque.txt" in the current folder and handed to the port "PRN".

#include "src/printing/cheques/copia_cheque.h"
#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/printing/cheques/impressao_cheque_orvalen_numero.h"
#include "src/printing/cheques/textos_cheque.h"

#include "platform/db/field.h"
#include "platform/rtl/text_file.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/num_edit.h"

#include <QDir>
#include <memory>

namespace quira::printing {

namespace {

const QString kArquivo = QStringLiteral("Cheque.txt");
const QString kPorta = QStringLiteral("PRN");

// The titles the cheque pays or, for a cheque paying none, the commitment it was issued
// for. Every row stands, even two alike: a copy never drops a title it paid.
const QString kSqlImpressao = QStringLiteral(
    "select m.CODIGO_ESPECIE_MOVIMENTO, m.DATA, t.NUMERO_TITULO, t.CODIGO_FORNECEDOR,"
    " QUIRA_FIN.DESCRICAO_TITULO(t.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL, m.NOMINAL, p.VALOR_LIQUIDO,"
    " b.NOME NOME_BANCO, e.CODIGO_ESPECIE, m.DOCUMENTO, 0 EMPENHO, p.SEQUENCIAL_PAGAMENTO_TITULO ORDEM"
    " from QUIRA_FIN.PAGAMENTO_TITULO p"
    " join QUIRA_FIN.TITULO_PAGAR t on t.SEQUENCIAL_TITULO_PAGAR = p.SEQUENCIAL_TITULO_PAGAR"
    " left join QUIRA_FIN.ESPECIE_TITULO e on e.SEQUENCIAL_ESPECIE_TITULO = t.SEQUENCIAL_ESPECIE_TITULO"
    " join QUIRA_FIN.MOVIMENTO_BANCARIO m on m.SEQUENCIAL_MOVIMENTO_BANCARIO = p.SEQUENCIAL_MOVIMENTO_BANCARIO"
    " left join QUIRA_FIN.CONTA_CORRENTE c on c.SEQUENCIAL_CONTA_CORRENTE = m.SEQUENCIAL_CONTA_CORRENTE"
    " left join QUIRA_FIN.AGENCIA a on a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA"
    " left join QUIRA_FIN.BANCO b on b.CODIGO_BANCO = a.CODIGO_BANCO"
    " where p.SEQUENCIAL_MOVIMENTO_BANCARIO = :seq"
    " union all"
    " select m.CODIGO_ESPECIE_MOVIMENTO, m.DATA, ' -', 0, g.DESCRICAO, m.NOMINAL, m.VALOR, b.NOME, '-',"
    " m.DOCUMENTO, 1, 0"
    " from QUIRA_FIN.MOVIMENTO_BANCARIO m"
    " join QUIRA_GER.EMPENHO g on g.CODIGO_EMPENHO = m.CODIGO_EMPENHO"
    " left join QUIRA_FIN.BANCO b on b.CODIGO_BANCO = :codigo_banco"
    " where m.SEQUENCIAL_MOVIMENTO_BANCARIO = :seq and m.CODIGO_ESPECIE_MOVIMENTO = 'CHE'"
    " and not exists (select 1 from QUIRA_FIN.PAGAMENTO_TITULO x where x.SEQUENCIAL_MOVIMENTO_BANCARIO = :seq)"
    " order by 10, 12");

QString texto(const db::TDataSet &q, const char *coluna) { return q.FieldByName(QLatin1String(coluna))->AsString(); }

// "dd/mm/yyyy", and the time after it when the stored value has one.
QString dataCopia(const db::TField &campo)
{
    if (campo.IsNull())
        return QString();
    const QDateTime quando = campo.AsDateTime();
    QString data = quando.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (quando.time() != QTime(0, 0))
        data += QLatin1Char(' ') + quando.time().toString(QStringLiteral("HH:mm:ss"));
    return data;
}

std::vector<cheques::TituloCopia> titulos(db::TQuery &q)
{
    std::vector<cheques::TituloCopia> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        const bool empenho = q.FieldByName(QStringLiteral("EMPENHO"))->AsInteger() == 1;
        lista.push_back({texto(q, "CODIGO_ESPECIE"), cheques::Ajusta(texto(q, "NUMERO_TITULO"), 10),
                         cheques::Ajusta(texto(q, "RAZAO_SOCIAL"), empenho ? 38 : 40),
                         q.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsCurrency()});
    }
    return lista;
}

} // namespace

QStringList TF_Impressao_Cheque_Orvalen::LinhasCopias(qint64 primeira)
{
    qint64 copia = primeira - 1;
    QStringList linhas;
    db::TQuery impressao(QStringLiteral("Data_Base"));
    impressao.SQL.SetText(kSqlImpressao);
    abreLista();
    for (TB_Work_Cheque.First(); !TB_Work_Cheque.Eof(); TB_Work_Cheque.Next()) {
        impressao.Close();
        impressao.ParamByName(QStringLiteral("seq"))
            ->SetAsLargeInt(TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt());
        impressao.ParamByName(QStringLiteral("codigo_banco"))->SetAsInteger(CodigoBanco());
        impressao.Open();
        if (impressao.IsEmpty())
            continue;
        const rtl::Currency valor = TB_Work_Cheque.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
        impressao.First();
        const cheques::CabecalhoCopia cabecalho{texto(impressao, "NOME_BANCO"),
                                                CodigoAgencia(),
                                                dataCopia(*impressao.FieldByName(QStringLiteral("DATA"))),
                                                texto(impressao, "DOCUMENTO"),
                                                valor,
                                                cheques::PalavrasCheque(Extenso1, valor),
                                                texto(impressao, "NOMINAL")};
        linhas << cheques::LinhasCopia(++copia, cabecalho, titulos(impressao));
    }
    impressao.Close();
    TB_Work_Cheque.First();
    return linhas;
}

void TF_Impressao_Cheque_Orvalen::SpeedButton1Click(QObject *) { ImprimeCopias(); }

bool TF_Impressao_Cheque_Orvalen::ImprimeCopias()
{
    qint64 primeira = 0;
    {
        const std::unique_ptr<TF_Impressao_Cheque_Orvalen_Numero> numero(new TF_Impressao_Cheque_Orvalen_Numero(this));
        if (numero->ShowModal() != vcl::mrOk)
            return false;
        primeira = qint64(numero->NumEdit_Copia->Value());
    }
    const QString arquivo = QDir::current().absoluteFilePath(kArquivo);
    // Written whole before the earlier copy is replaced; a failure to write it ends the
    // run before anything reaches the printer.
    rtl::writeTextLines(arquivo, LinhasCopias(primeira));
    // The port has the bytes when this returns, so the next run may rewrite the file. A
    // failed hand-over leaves the file for the user to send again and lets a Cheque
    // action go on to its list and to taking the numbered cheques off.
    try {
        textprinter::RawSender::sendTextFile(kPorta, arquivo);
    } catch (const textprinter::RawSendError &e) {
        vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::MsgType::Error, vcl::mbOK);
        return false;
    }
    return true;
}

} // namespace quira::printing
