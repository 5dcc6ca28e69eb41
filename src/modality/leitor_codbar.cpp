/*
 * Connects a serial bar-code reader to the payment-modality screen. The station's settings row is
 * checked column by column and put on the port, the port is opened, and a packet ending in CR LF
 * goes through the packet splitter to a handler that finds the edit for the row's paying bank and
 * modality. Both ways of opening the port close it first, so new settings meet a closed port.
 * Failures while opening from the stored row are shown in a box, while those from the settings
 * button are swallowed.
 */
#include "src/modality/leitor_codbar.h"

#include "src/common/computer_name.h"
#include "src/common/rotinas.h"
#include "src/common/rotinas_globais.h"

#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

#include <algorithm>
#include <optional>

namespace quira::modality {

namespace {

const char *const kSqlParametroPerifericos =
    "SELECT * FROM QUIRA_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :codigo_empresa AND ESTACAO = :estacao";

const QString kSemBanco = QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");

// Words of the settings as a person may have typed them: any case, with or without
// accents ("Ímpar", "impar").
QString palavra(const QString &texto) { return common::TiraAcentos(texto.trimmed()).toUpper(); }

// A column of the settings row that is empty keeps the port's setting.
const db::TField *coluna(const db::TDataSet &parametros, const char *nome)
{
    // A missing column, a null and a text of blanks all come back as nullptr, which the caller
    // takes as "leave the port alone".
    const db::TField *campo = parametros.FindField(QLatin1String(nome));
    return campo && !campo->IsNull() && !campo->AsString().trimmed().isEmpty() ? campo : nullptr;
}

// The stored value a word of a settings column names, when the column's table has it.
template <typename T, size_t N>
std::optional<T> pelaPalavra(const std::pair<const char *, T> (&tabela)[N], const db::TField &campo)
{
    // The table's words must be written in capitals without accents, since only the typed text is
    // normalised: " Ímpar " becomes "IMPAR" and then matches.
    const QString dita = palavra(campo.AsString());
    for (const auto &[texto, valor] : tabela)
        if (dita == QLatin1String(texto))
            return valor;
    return std::nullopt;
}

bool velocidade(serial::TComPort &porta, const db::TField &campo)
{
    static const int velocidades[] = {2400, 4800, 9600, 14400, 19200, 38400};
    // Compared as a floating-point number so that 9600.5 matches nothing and is refused; a cast to
    // int first would let it through as 9600.
    const double valor = campo.AsFloat();
    if (std::find(std::begin(velocidades), std::end(velocidades), valor) == std::end(velocidades))
        return false;
    porta.setBaudRate(int(valor));
    return true;
}

bool bitsDados(serial::TComPort &porta, const db::TField &campo)
{
    const double valor = campo.AsFloat();
    if (valor != 5 && valor != 6 && valor != 7 && valor != 8)
        return false;
    porta.setDataBits(int(valor));
    return true;
}

bool bitsParada(serial::TComPort &porta, const db::TField &campo)
{
    // 1, 1.5 and 2 are all exact in binary floating point, so comparing them directly holds.
    const double valor = campo.AsFloat();
    if (valor != 1 && valor != 1.5 && valor != 2)
        return false;
    porta.setStopBits(valor == 1 ? serial::StopBits::One : valor == 2 ? serial::StopBits::Two : serial::StopBits::OneAndHalf);
    return true;
}

bool paridade(serial::TComPort &porta, const db::TField &campo)
{
    static const std::pair<const char *, serial::Parity> paridades[] = {
        {"NENHUM", serial::Parity::None}, {"PAR", serial::Parity::Even},    {"IMPAR", serial::Parity::Odd},
        {"MARCA", serial::Parity::Mark},  {"ESPACO", serial::Parity::Space}};
    const std::optional<serial::Parity> p = pelaPalavra(paridades, campo);
    if (p)
        porta.setParity(*p);
    return p.has_value();
}

bool controleFluxo(serial::TComPort &porta, const db::TField &campo)
{
    static const std::pair<const char *, serial::FlowControl> fluxos[] = {{"NENHUM", serial::FlowControl::None},
                                                                           {"HARDWARE", serial::FlowControl::Hardware},
                                                                           {"SOFTWARE", serial::FlowControl::Software}};
    const std::optional<serial::FlowControl> f = pelaPalavra(fluxos, campo);
    if (f)
        porta.setFlowControl(*f);
    return f.has_value();
}

// The reader's settings table: each column and what it puts on the port (false for a
// value the table does not list).
const struct {
    // Also quoted in the error message, so the user sees which column holds the bad value.
    const char *nome;
    // Returns false without touching the port when the value is not in the column's list; the
    // caller turns that into an exception.
    bool (*aplica)(serial::TComPort &, const db::TField &);
} kColunas[] = {{"bits_segundos_leitor", velocidade},
                {"bits_dados_leitor", bitsDados},
                {"Bits_Parada_leitor", bitsParada},
                {"Paridade_leitor", paridade},
                {"Controle_Fluxo_leitor", controleFluxo}};

struct RotaLeitor {
    int banco;
    const char *contasTributos;  // modality "11"
    // Taken for any modality other than "11", an empty one included. Banks with a single bar-code
    // edit repeat its name in both fields.
    const char *outras;
};

// The edit of each paying bank's bar-code page (Bradesco by its layout, below).
const RotaLeitor kRotas[] = {
    {1, "edtCodBarBB", "edtCodBarBB"},
    {33, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
    {41, "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
    {341, "edtCodBarItau", "edtCodBarItau"},
    {356, "edtCodBarReal", "edtCodBarReal"},
    {399, "edtCodBarHSBC", "edtCodBarHSBC"},
    {409, "edtCodBarUnb", "edtCodBarUnb"},
    {422, "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
    {637, "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
    {745, "edtCodBarCtb", "edtCodBarCtb"},
    {748, "EdtCodBarraSicrediCtaTriComCodigoBarra", "Edt_CodBarraSicredi"},
    {756, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
};
const RotaLeitor kBradescoCnab240 = {237, "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"};
// Bank 237 has two pages, so it is kept out of kRotas, whose search goes by bank number alone.
const RotaLeitor kBradescoPagfor = {237, "ed_Codigo_Barra", "ed_Codigo_Barra"};

} // namespace

QString MensagemErroLeitor(const QString &motivo)
{
    QString texto = QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
                                   "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
    if (!motivo.isEmpty())
        texto += QStringLiteral("\r\r") + motivo;
    return texto;
}

void AplicaParametrosLeitor(serial::TComPort &porta, const db::TDataSet &parametros)
{
    if (const db::TField *campo = parametros.FindField(QStringLiteral("porta_leitor")))
        porta.setPort(campo->AsString().trimmed());
    // The columns are applied one at a time and nothing is rolled back. With 9600 in the speed
    // column and 9 in the data bits, the speed is already on the port when "Valor não previsto em
    // bits_dados_leitor: 9" is raised.
    for (const auto &c : kColunas) {
        const db::TField *campo = coluna(parametros, c.nome);
        if (campo && !c.aplica(porta, *campo))
            throw serial::EComPort(QStringLiteral("Valor não previsto em %1: %2").arg(QLatin1String(c.nome), campo->AsString()));
    }
}

bool CarregaParametrosLeitor(serial::TComPort &porta)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.Name = QStringLiteral("Q_ParametroPerifericos");
    q.SQL.SetText(QString::fromLatin1(kSqlParametroPerifericos));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(common::EmpresaAtual());
    // The station is looked up by its computer name in capitals, whatever case the system reports
    // it in.
    q.ParamByName(QStringLiteral("estacao"))->SetAsString(common::NomeComputador().toUpper());
    q.Open();
    // Without a row the port's settings are not changed at all, and the caller decides what that
    // means.
    if (q.IsEmpty())
        return false;
    AplicaParametrosLeitor(porta, q);
    return true;
}

QString EditDoLeitor(int banco, const QString &modalidade, const QString &leiautePagfor)
{
    const RotaLeitor *rota = nullptr;
    // Only the exact text "CNAB 240" selects that page; any other layout, or an empty one, falls
    // to the PAGFOR page. For example, 237 with modality "11" gives
    // edtCodBarraBradescoCtaTriComCodigoBarra under CNAB 240 and ed_Codigo_Barra otherwise.
    if (banco == 237)
        rota = leiautePagfor == QLatin1String("CNAB 240") ? &kBradescoCnab240 : &kBradescoPagfor;
    else
        for (const RotaLeitor &r : kRotas)
            if (r.banco == banco)
                rota = &r;
    if (!rota)
        return {};
    return QLatin1String(modalidade == QLatin1String("11") ? rota->contasTributos : rota->outras);
}

void ComDataPacketLeitorPacket(TelaLeitorCodBar &tela, const QString &Str)
{
    // This test comes before the bank is read, so a scan made while the screen is hidden or has no
    // row raises no message.
    if (!tela.Visivel() || !tela.TemRegistro())
        return;
    const QVariant banco = tela.BancoModalidade();
    bool numero = false;
    // For a null bank toInt is not called and numero stays false, as it does for text that is not
    // a number. Both then give an empty edit name and share the message with a numeric bank that
    // has no route.
    const int codigo = banco.isNull() ? 0 : banco.toString().trimmed().toInt(&numero);
    const QString edit = numero ? EditDoLeitor(codigo, tela.Modalidade(), tela.LeiautePagfor()) : QString();
    if (edit.isEmpty()) {
        vcl::MessageDlg(kSemBanco, vcl::MsgType::Error, vcl::mbOK);
        return;
    }
    tela.PoeCodigo(edit, Str.trimmed());
}

const std::vector<LampadaLeitor> &LampadasLeitor()
{
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // reference.
    static const std::vector<LampadaLeitor> lampadas = {
        {"Bradesco PAGFOR, boleto", "ComLed1", "lblCodBarBrd"},
        {"HSBC, boleto", "ComLed2", "lblCodBarHSBC"},
        {"Banco do Brasil, boleto", "ComLed3", "lblCodBarBrasil"},
        {"Real, boleto", "ComLed4", "lblCodBarraReal"},
        {"Unibanco, boleto", "ComLed5", "lblCodBarraUnb"},
        {"Citibank, boleto", "ComLed6", "lblCodBarraCtb"},
        {"Itaú, boleto", "ComLed7", "lblCodBarraItau"},
        {"Santander, boleto", "ComLed8", "lblCodBarraSantander"},
        {"Santander, contas e tributos", "ComLed11", "Label269"},
        {"Bradesco CNAB 240, boleto", "ComLed9", "Label235"},
        {"Bradesco CNAB 240, contas e tributos", "ComLed10", "Label263"},
        {"Sicoob, boleto", "ComLedSicoob", "LblCodBarSicoob"},
        {"Sicoob, contas e tributos", "ComLedCtoSicoob", "LblCodBarCtoSicoob"},
        {"Sofisa, boleto", "ComLed12", "lblSofisaLeitorCodBarraDesativado"},
        {"Banrisul, boleto", "ComLed13", "lblBanrisulLeitorCodBarraDesativado"},
        {"Safra, boleto", "ComLed14", "lblSafraLeitorCodBarraDesativado"},
        {"Sicredi, boleto", "ComLedSicredi", "Lbl_CodBarSicredi"},
        {"Sicredi, contas e tributos", "ComLedCtoSicredi", "LblCodBarCtoSicredi"},
    };
    return lampadas;
}

QString TextoRotuloLeitor(bool aceso)
{
    return aceso ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado");
}

// The screen is held by reference and not owned, so it must outlive this object.
LeitorCodBar::LeitorCodBar(TelaLeitorCodBar &tela, QObject *parent) : QObject(parent), m_tela(tela)
{
    m_porta.setObjectName(QStringLiteral("ComPortLeitor"));
    m_pacotes.setObjectName(QStringLiteral("ComDataPacketLeitor"));
    // m_porta is declared before m_pacotes, so the splitter is destroyed first, while its port
    // still exists.
    m_pacotes.setComPort(&m_porta);
    // A scan ends with CR LF whatever opened the port: the stored settings or the
    // settings button on a station that has none stored.
    m_pacotes.setStartString(QString());
    m_pacotes.setStopString(QStringLiteral("\r\n"));
    // With this object as the connection's context, the lambda and the screen reference it uses
    // are dropped when the object is destroyed.
    connect(&m_pacotes, &serial::TComDataPacket::packet, this,
            [this](const QString &texto) { ComDataPacketLeitorPacket(m_tela, texto); });
}

void LeitorCodBar::AbreLeitorCodBar()
{
    try {
        // Closing first means that a station without a settings row, or with a bad one, ends with
        // the port closed even if it was open before the call.
        if (m_porta.Connected())
            m_porta.Close();
        if (!CarregaParametrosLeitor(m_porta))
            return;
        m_pacotes.setStartString(QString());
        m_pacotes.setStopString(QStringLiteral("\r\n"));
        m_porta.Open();
    } catch (const serial::EComPort &e) {
        // EComPort is caught ahead of std::exception so that its own message text is shown; other
        // errors, such as the database's, only offer what(), read as UTF-8.
        vcl::MessageDlg(MensagemErroLeitor(e.message()), vcl::MsgType::Error, vcl::mbOK);
    } catch (const std::exception &e) {
        vcl::MessageDlg(MensagemErroLeitor(QString::fromUtf8(e.what())), vcl::MsgType::Error, vcl::mbOK);
    }
}

void LeitorCodBar::B_LeitorClick(QWidget *parent)
{
    try {
        if (m_porta.Connected())
            m_porta.Close();
        // The chosen settings live only in m_porta. A later AbreLeitorCodBar writes the stored
        // columns over them, or just closes the port when the station has no row.
        m_porta.ShowSetupDialog(parent);
        // The dialog may already have left the port open; Open is called only when it has not.
        if (!m_porta.Connected())
            m_porta.Open();
    } catch (const std::exception &) {
        // The user chose the settings there and then: a port that will not open with them
        // just stays closed, as its lamps show.
    }
}

} // namespace quira::modality
