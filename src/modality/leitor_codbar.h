#pragma once
// The serial bar-code reader of the payment-modality screen: the station's stored port
// settings, the opening of the port, where a scanned code goes, and the texts beside the
// connection lamps. The screen is reached through TelaLeitorCodBar, so this unit holds no
// control of its own and is tried without the screen.

#include "platform/serial/com_data_packet.h"
#include "platform/serial/com_port.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

class QWidget;

namespace db {
class TDataSet;
}

namespace quira::modality {

// "Problemas ao abrir conexão com o leitor de CodBar!..." and, after a blank line, why.
QString MensagemErroLeitor(const QString &motivo);

// Puts a settings row of QUIRA_PCP.PARAMETRO_BALANCA on the port. A column left empty
// keeps the port's setting; a value the reader's table does not list raises
// serial::EComPort naming the column and the value, so a mistyped setting is never
// replaced in silence by another.
void AplicaParametrosLeitor(serial::TComPort &porta, const db::TDataSet &parametros);
// Reads the settings row of the current company and this station (Q_ParametroPerifericos)
// and puts it on the port; false when there is none. Raises as AplicaParametrosLeitor,
// or with the database's error.
bool CarregaParametrosLeitor(serial::TComPort &porta);

// What the packet handler needs of the modality screen.
class TelaLeitorCodBar {
public:
    virtual ~TelaLeitorCodBar() = default;
    virtual bool Visivel() const = 0;
    // Whether the screen edits a modality row (its MainTable is set).
    virtual bool TemRegistro() const = 0;
    virtual QVariant BancoModalidade() const = 0;  // CODIGO_BANCO_MODALIDADE
    virtual QString Modalidade() const = 0;        // MODALIDADE_PAGAMENTO
    virtual QString LeiautePagfor() const = 0;     // the Bradesco layout of the row's bank
    // The edit of that object name shows `codigo` in place of its text.
    virtual void PoeCodigo(const QString &nomeEdit, const QString &codigo) = 0;
};

// The bar-code edit that receives scans for the paying bank and modality ("11": bills
// and taxes); empty for a bank without a bar-code page.
QString EditDoLeitor(int banco, const QString &modalidade, const QString &leiautePagfor);

// A packet from the reader: trimmed, into the routed edit. A screen that is not shown
// drops it (the scan was meant for something else); a row without a known paying bank
// gets "Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!".
void ComDataPacketLeitorPacket(TelaLeitorCodBar &tela, const QString &Str);

// The lamp of each bar-code page and the label beside it.
struct LampadaLeitor {
    const char *pagina;
    const char *lampada;
    const char *rotulo;
};
const std::vector<LampadaLeitor> &LampadasLeitor();
// "Leitor CodBar ativado" or "Leitor CodBar desativado".
QString TextoRotuloLeitor(bool aceso);

// The reader of one modality screen: its port and packet splitter, opened from the
// stored settings, with every packet handed to the screen.
class LeitorCodBar : public QObject {
public:
    explicit LeitorCodBar(TelaLeitorCodBar &tela, QObject *parent = nullptr);

    serial::TComPort &ComPortLeitor() { return m_porta; }
    serial::TComDataPacket &ComDataPacketLeitor() { return m_pacotes; }

    // (Re)opens the port with the settings of the current company and this station. No
    // settings row: the port stays closed, no message. Any failure: the error box, and
    // the screen goes on without a reader.
    void AbreLeitorCodBar();
    // The "&Leitor" button: the port's settings dialog, for as long as the screen
    // lives; the stored row is not changed. Its failures are not shown.
    void B_LeitorClick(QWidget *parent = nullptr);

private:
    TelaLeitorCodBar &m_tela;
    serial::TComPort m_porta;
    serial::TComDataPacket m_pacotes;
};

} // namespace quira::modality
