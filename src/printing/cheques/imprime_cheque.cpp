// The print run: the run selection on the bank's pre-printed forms, as many cheques side
// by side as the bank row says, each movement given the number of its cheque and the
// payee printed on it. The account's cheques are the run's alone while it prints them
// (PrintClaim), each number goes to one cheque of the account, and a cheque another run
// printed meanwhile is not printed again. Nothing reaches the printer or the movements
// unless every cheque can be printed whole; the movements' numbers are recorded before
// the printer has the pages and taken back when it fails, and the clerk is then told
// which numbers went where.

#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/printing/cheques/leiaute_cheque.h"
#include "src/printing/cheques/textos_cheque.h"

#include "src/common/rotinas_globais.h"
#include "src/printing/aviso_impressao.h"
#include "src/printing/print_claim.h"
#include "src/printing/print_formats.h"
#include "src/printing/title_marks.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/vcl/num_edit.h"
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
// A movement is numbered only from what the list read of it: not printed yet ("-"), or
// printed before with the number its row carries (added again to be printed again).
const QString kSqlMovimento = QStringLiteral(
    "update QUIRA_FIN.MOVIMENTO_BANCARIO set DOCUMENTO = :doc, NOMINAL = :nome"
    " where SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial and (DOCUMENTO = '-' or DOCUMENTO = :lido)");
const QString kSqlMovimentoAgora = QStringLiteral(
    "select DOCUMENTO, NOMINAL from QUIRA_FIN.MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial");
const QString kSqlDesfazMovimento = QStringLiteral(
    "update QUIRA_FIN.MOVIMENTO_BANCARIO set DOCUMENTO = :doc, NOMINAL = :nome"
    " where SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial");
// Another cheque of the account holding a number, the numbers compared as numbers.
const QString kSqlNumeroTomado =
    QStringLiteral("select SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR from QUIRA_FIN.MOVIMENTO_BANCARIO"
                   " where SEQUENCIAL_CONTA_CORRENTE = :conta and CODIGO_ESPECIE_MOVIMENTO = 'CHE'"
                   " and SEQUENCIAL_MOVIMENTO_BANCARIO <> :sequencial and case when %1 then to_number(DOCUMENTO) end"
                   " = :numero")
        .arg(sqlSoDigitos(QStringLiteral("DOCUMENTO")));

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
    const int quantos = int(compostos.size());
    const QString conta = QString::number(qint64(NumEdit_Conta->Value()));
    const QString numeros = faixa(quantos, primeiro);
    PrintClaim claim({Formulario::Cheques,
                      {seq_conta},
                      QStringLiteral("%1 %2 (%3) da conta %4")
                          .arg(quantos)
                          .arg(quantos == 1 ? QStringLiteral("cheque") : QStringLiteral("cheques"), numeros, conta),
                      (quantos == 1 ? QStringLiteral("o cheque ") : QStringLiteral("os cheques ")) + numeros});

    // What the movements held before this run, to take back when the printer fails.
    std::vector<std::pair<QString, QString>> antes;
    const auto numera = [&] {
        MarkTransaction transacao;
        db::TQuery movimento(QStringLiteral("Data_Base")), agora(QStringLiteral("Data_Base")),
            tomado(QStringLiteral("Data_Base"));
        movimento.SQL.SetText(kSqlMovimento);
        agora.SQL.SetText(kSqlMovimentoAgora);
        tomado.SQL.SetText(kSqlNumeroTomado);
        qint64 numero = primeiro;
        for (const ChequeComposto &c : compostos) {
            const ChequeSelecionado &cheque = *c.cheque;
            agora.Close();
            agora.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(cheque.movimento);
            agora.Open();
            antes.emplace_back(agora.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                               agora.FieldByName(QStringLiteral("NOMINAL"))->AsString());
            tomado.Close();
            tomado.ParamByName(QStringLiteral("conta"))->SetAsInteger(seq_conta);
            tomado.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(cheque.movimento);
            tomado.ParamByName(QStringLiteral("numero"))->SetAsLargeInt(numero);
            tomado.Open();
            if (!tomado.IsEmpty())
                recusa(QStringLiteral("O número %1 já é o do cheque de R$ %2 do movimento %3 da conta %4: nenhum cheque "
                                      "foi impresso.")
                           .arg(numero)
                           .arg(formatoNumero(tomado.FieldByName(QStringLiteral("VALOR"))->AsCurrency()),
                                tomado.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsString(), conta));
            movimento.ParamByName(QStringLiteral("doc"))->SetAsString(QString::number(numero));
            movimento.ParamByName(QStringLiteral("nome"))->SetAsString(cheque.nominal);
            movimento.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(cheque.movimento);
            movimento.ParamByName(QStringLiteral("lido"))->SetAsString(cheque.documento);
            movimento.ExecSQL();
            if (movimento.RowsAffected() != 1)
                recusa(QStringLiteral("O cheque de R$ %1 do movimento %2 já foi impresso com o número %3 em outra "
                                      "impressão: nenhum cheque foi impresso.")
                           .arg(formatoNumero(cheque.valor))
                           .arg(cheque.movimento)
                           .arg(antes.back().first));
            ++numero;
        }
        claim.recorded();
        transacao.keep();
    };
    const auto desfaz = [&] {
        MarkTransaction transacao;
        db::TQuery movimento(QStringLiteral("Data_Base"));
        movimento.SQL.SetText(kSqlDesfazMovimento);
        for (std::size_t i = 0; i < antes.size(); ++i) {
            movimento.ParamByName(QStringLiteral("doc"))->SetAsString(antes[i].first);
            movimento.ParamByName(QStringLiteral("nome"))->SetAsString(antes[i].second);
            movimento.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(compostos[i].cheque->movimento);
            movimento.ExecSQL();
        }
        transacao.keep();
        claim.notRecorded();
    };

    // A cancelled set-up ends the action: nothing printed, numbered or written.
    cheques::ImprimeNoFormulario(
        RDprint1, leiaute,
        [&] {
            int k = 0;
            bool novaPagina = false;
            for (const ChequeComposto &c : compostos) {
                if (novaPagina)
                    RDprint1.Novapagina();
                imprime(RDprint1, leiaute, c, leiaute.largura * k);
                if (++k == leiaute.quantidade)
                    k = 0;
                novaPagina = k == 0;
            }
        },
        {[&] {
             try {
                 numera();
             } catch (const MarksUnconfirmed &) {
                 recusa(QStringLiteral("O servidor não confirmou a gravação %1 (a conexão com ele caiu): nenhum cheque "
                                       "foi impresso. Confira %2 da conta %3: a próxima impressão dos cheques da conta "
                                       "diz se ficaram numerados.")
                            .arg(quantos == 1 ? QStringLiteral("do número do cheque ") + numeros
                                              : QStringLiteral("dos números dos cheques ") + numeros,
                                 quantos == 1 ? QStringLiteral("o cheque ") + numeros
                                              : QStringLiteral("os cheques ") + numeros,
                                 conta));
             } catch (const db::EDatabaseError &erro) {
                 recusa((quantos == 1 ? QStringLiteral("Não foi possível marcar o cheque %1 como impresso: %2")
                                      : QStringLiteral("Não foi possível marcar os cheques %1 como impressos: %2"))
                            .arg(numeros, erro.Message()));
             }
         },
         desfaz});
    NumeroCheque = primeiro + quantos;
    claim.delivered();
    AvisaImpressao(AvisoCheques(quantos, primeiro, RDprint1.whereDelivered()));
}

} // namespace quira::printing
