#pragma once
// The boleto forms: the general one and the three that serve one bank case each. A form
// is a band report in screen pixels (794 x 1123 for an A4 page) holding the named
// labels, memos and images the preparers fill; every output builds its own, and a book
// of many boletos fills its forms again from their design (Report::keepDesign).

#include "platform/report/graphic_elements.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"

#include <QHash>
#include <QImage>
#include <QString>

namespace quira::collection::layouts {

enum class TipoBoleto { Geral, B021, B104, SemRegistro };

class TBoleto : public report::Report {
public:
    explicit TBoleto(TipoBoleto tipo = TipoBoleto::Geral);

    TipoBoleto tipo() const { return m_tipo; }

    report::Band *QRBandComprovanteEntrega = nullptr;
    report::Band *QRSubDetail1 = nullptr;
    report::Band *QRFichaRegistro = nullptr;
    // Pushes the ficha de compensação down to the foot of the page, where the payer tears
    // it off; its height is set once the optional bands are known.
    report::Band *QRBandEspaco = nullptr;
    report::Band *bandDetalhe = nullptr;

    // Components by name; null when this form has none of that name.
    report::Label *label(const QString &name) const { return find<report::Label>(name); }
    report::Memo *memo(const QString &name) const { return find<report::Memo>(name); }
    report::Image *image(const QString &name) const { return find<report::Image>(name); }

    // The picture an image holds in the form's design (logos), or none.
    QImage designPicture(const QString &imageName) const { return m_design.value(imageName); }

    // Runs before the ficha de compensação prints (not on the unregistered form).
    void bandDetalheBeforePrint(report::Band &band, bool &print);

    // Top of the ficha de compensação on the page picture, in design pixels.
    static constexpr double TopoFichaCompensacao = 720;

private:
    void montarEntrega();
    void montarBanda(report::Band *band, const QString &s);
    void montarCabecalho(report::Band *band, const QString &s);
    void montarLogos(report::Band *band, int indiceBanda);
    void montarDireita(report::Band *band, const QString &s);
    void montarPagador(report::Band *band, const QString &s, double top);
    report::Label *titulo(report::Band *band, const QString &name, const QString &caption,
                          double left, double top, double width);
    report::Label *campo(report::Band *band, const QString &name, double left, double top,
                         double width, Qt::Alignment align = Qt::AlignLeft);
    void linha(report::Band *band, double left, double top, double width);
    void coluna(report::Band *band, double left, double top, double height);
    void corte(report::Band *band);

    TipoBoleto m_tipo;
    QHash<QString, QImage> m_design;
};

// The logo images of a band (0 delivery, 1 receipt, 2 ficha de registro, 3 ficha de
// compensação) with the bank each one belongs to, as the general form holds them.
struct LogoBanco {
    const char *banco;
    const char *nomes[4];  // empty: the band has no image for that bank
};
const LogoBanco *logosBancos(int &count);

// A logo drawn from the bank's short name: the forms carry no picture made elsewhere.
QImage desenharLogo(const QString &banco);

} // namespace quira::collection::layouts
