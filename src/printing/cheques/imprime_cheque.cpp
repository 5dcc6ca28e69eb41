// The print run: the run selection on the bank's pre-printed forms, as many cheques side
// by side as the bank row says, each movement given the number of its cheque and the
// payee printed on it. Nothing reaches the printer or the movements unless every cheque
// can be printed whole; the movements' numbers are kept only once the printer has the
// pages, and the clerk is then told which numbers went where.

#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/printing/cheques/leiaute_cheque.h"
#include "src/printing/cheques/textos_cheque.h"

#include "src/common/rotinas_globais.h"
#include "src/printing/aviso_impressao.h"
#include "src/printing/print_formats.h"
#include "src/printing/title_marks.h"

#include "platform/db/field.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"

#include <optional>

namespace quira::printing {

namespace {

using cheques::LeiauteCheque;
using cheques::LeiauteExtenso;
using cheques::LinhasExtenso;

const QString kSqlValorExtenso = QStringLiteral(
    "select p.IMPRIMIR_VALOR_EXTENSO from QUIRA_FIN.MOVIMENTO_BANCARIO m, QUIRA_FIN.PARAMETROS p"
    " where m.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial and p.CODIGO_EMPRESA = m.CODIGO_EMPRESA");
const QString kSqlCidade = QStringLiteral("select CIDADE from QUIRA_FIS.EMPRESA where CODIGO_EMPRESA = :empresa");
const QString kSqlMovimento = QStringLiteral(
    "update QUIRA_FIN.MOVIMENTO_BANCARIO set DOCUMENTO = :doc, NOMINAL = :nome"
    " where SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial");

// What one cheque prints, composed before the printer is opened.
struct ChequeComposto {
    const ChequeSelecionado *cheque;
    QString valor;
    LinhasExtenso extenso;
    QString nominal;
    QString localData;
    QString ano;
};

[[noreturn]] void recusa(const QString &texto)
{
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

// The layout of the amount in words a movement's company asks for: B when its finance
// parameters say so, A otherwise (no parameters included).
class LeiautesExtenso {
public:
    LeiautesExtenso() { m_query.SQL.SetText(kSqlValorExtenso); }
    LeiauteExtenso de(qint64 movimento)
    {
        m_query.Close();
        m_query.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(movimento);
        m_query.Open();
        const bool b = !m_query.IsEmpty() && !m_query.Fields[0]->IsNull() && m_query.Fields[0]->AsInteger() != 0;
        m_query.Close();
        return b ? LeiauteExtenso::B : LeiauteExtenso::A;
    }

private:
    db::TQuery m_query{QStringLiteral("Data_Base")};
};

QString cidadeDaEmpresa()
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlCidade);
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(common::EmpresaAtual());
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

// The columns the place and date may take on the form: up to the year when the year
// follows on its line, else up to the cheque's right edge, so that the head never goes
// back over what it printed nor into the next cheque.
int larguraLocalData(const LeiauteCheque &l)
{
    if (l.ano.linha == l.data.linha && l.ano.coluna > l.data.coluna)
        return l.ano.coluna - l.data.coluna;
    return l.largura - l.data.coluna + 1;
}

std::vector<ChequeComposto> compoe(const std::vector<ChequeSelecionado> &selecao, const LeiauteCheque &leiaute,
                                   const common::TExtenso &extenso)
{
    const QString cidade = cidadeDaEmpresa();
    LeiautesExtenso leiautes;
    std::vector<ChequeComposto> compostos;
    compostos.reserve(selecao.size());
    for (const ChequeSelecionado &c : selecao) {
        const LinhasExtenso linhas = cheques::ExtensoCheque(cheques::PalavrasCheque(extenso, c.valor),
                                                           leiautes.de(c.movimento), formatoNumero(c.valor));
        // On a cheque the amount in words prevails over the figures: a cut one is not issued.
        if (!linhas.fechado)
            recusa(QStringLiteral("Valor por extenso do cheque de %1 não cabe no formulário !").arg(c.nominal));
        compostos.push_back({&c, cheques::ValorCheque(c.valor), linhas, cheques::NominalCheque(c.nominal),
                             cheques::LocalDataCheque(cidade, c.data, larguraLocalData(leiaute)), cheques::AnoCheque(c.data)});
    }
    return compostos;
}

void imprime(textprinter::TTextPrinter &RDprint, const LeiauteCheque &l, const ChequeComposto &c, int deslocamento)
{
    const std::pair<const cheques::Posicao &, const QString &> itens[] = {
        {l.valor, c.valor},         {l.extenso1, c.extenso.linha1}, {l.extenso2, c.extenso.linha2},
        {l.nominal, c.nominal},     {l.data, c.localData},          {l.ano, c.ano},
    };
    for (const auto &[posicao, texto] : itens)
        RDprint.Imp(posicao.linha, posicao.coluna + deslocamento, texto);
}

} // namespace

cheques::LeiauteCheque TF_Impressao_Cheque_Orvalen::LeiauteDoBanco()
{
    TB_Banco.Close();
    TB_Banco.Open();
    std::optional<LeiauteCheque> leiaute;
    if (TB_Banco.Locate(QStringLiteral("CODIGO_BANCO"), CodigoBanco()))
        leiaute = cheques::LeiauteDoBanco(TB_Banco);
    if (!leiaute)
        recusa(QStringLiteral("Banco sem leiaute de cheque cadastrado !"));
    return *leiaute;
}

void TF_Impressao_Cheque_Orvalen::Imprime_Cheque()
{
    NumeroCheque = Inicial();
    const qint64 primeiro = NumeroCheque;
    const LeiauteCheque leiaute = LeiauteDoBanco();
    const std::vector<ChequeSelecionado> selecao = SelecaoCheques();
    if (selecao.empty())
        return;
    const std::vector<ChequeComposto> compostos = compoe(selecao, leiaute, Extenso1);

    // A cancelled set-up ends the action: nothing printed, numbered or written.
    std::optional<MarkTransaction> transacao;
    cheques::ImprimeNoFormulario(RDprint1, leiaute, [&] {
        transacao.emplace();
        db::TQuery movimento(QStringLiteral("Data_Base"));
        movimento.SQL.SetText(kSqlMovimento);
        int k = 0;
        bool novaPagina = false;
        for (const ChequeComposto &c : compostos) {
            if (novaPagina)
                RDprint1.Novapagina();
            imprime(RDprint1, leiaute, c, leiaute.largura * k);
            if (++k == leiaute.quantidade)
                k = 0;
            novaPagina = k == 0;
            movimento.ParamByName(QStringLiteral("doc"))->SetAsString(QString::number(NumeroCheque));
            movimento.ParamByName(QStringLiteral("nome"))->SetAsString(c.cheque->nominal);
            movimento.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(c.cheque->movimento);
            movimento.ExecSQL();
            ++NumeroCheque;
        }
    });
    // The numbers stay only once the printer has the pages.
    transacao->keep();
    AvisaImpressao(AvisoCheques(int(compostos.size()), primeiro, RDprint1.whereDelivered()));
}

} // namespace quira::printing
