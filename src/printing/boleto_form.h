#pragma once
// The boleto forms: per printer, the page it sets on the component and the table of what
// goes where. Columns are the form's own; the form's offset (a calibration of the paper
// in the printer) is added to every column but those marked to ignore it. A right-
// aligned value of n characters ends at column E: it starts at E - n, its last character
// in E - 1.

#include "platform/textprinter/text_document.h"
#include "platform/rtl/currency.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class TDataSet;
}

namespace quira::printing {

// One row of the host's boleto data set, as the forms read it.
class BoletoRow {
public:
    BoletoRow(const db::TDataSet &dados, qint64 numeroBanco, QString notasFiscais);

    // A column as the data set gives it as text (dates dd/mm/yyyy); a column the data set
    // does not have raises its error.
    QString texto(const char *coluna) const;
    rtl::Currency valor(const char *coluna) const;
    double numero(const char *coluna) const;
    qint64 numeroBanco() const { return m_numeroBanco; }
    // "Nota Fiscal: 101/102/103" cut for the form's two lines: characters 1-55 and 56-166.
    QString notasFiscais(int linha) const;

private:
    const db::TDataSet &m_dados;
    qint64 m_numeroBanco;
    QString m_notasFiscais;
};

using BoletoConteudo = std::function<QString(const BoletoRow &)>;

struct BoletoCampo {
    int linha;
    int coluna;  // first column, or E when alinhadoDireita
    BoletoConteudo conteudo;
    textprinter::TEstilos estilo = 0;
    bool alinhadoDireita = false;
    bool semDeslocamento = false;
    // Placed only when it holds (empty: always).
    std::function<bool(const BoletoRow &)> quando = {};
};

// What the printer sets on the component before opening; unset: as the host configured.
struct BoletoPagina {
    std::optional<int> linhas;
    std::optional<int> colunas;
    std::optional<textprinter::TLinhasPorPolegada> linhasPorPolegada;
    std::optional<textprinter::TFonteTamanho> fonte;
};

struct BoletoForm {
    const char *nome;
    BoletoPagina pagina;
    int deslocamento = 0;
    bool notasFiscais = false;  // reads the title's invoice numbers (a cooperative's forms)
    std::vector<BoletoCampo> campos;

    // Where a field of `n` characters lands.
    int colunaDe(const BoletoCampo &campo, int n) const;
};

const BoletoForm &FormularioSorvani();
const BoletoForm &FormularioBancoDoBrasil();
const BoletoForm &FormularioBradesco();
const BoletoForm &FormularioCredinosp();
const BoletoForm &FormularioReal();

} // namespace quira::printing
