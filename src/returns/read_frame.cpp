#include "src/returns/read_frame.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/text_file.h"
#include "src/common/convert_error.h"

namespace quira::returns {

ReadFrame::ReadFrame(ReturnScreen &screen) : m_screen(screen)
{
    // A read always leaves its own kind, caption and button, never the last file's.
    m_screen.setProcessaEnabled(false);
    m_screen.clearGrid();
    m_lines = rtl::readTextLines(m_screen.filePath());
    m_screen.repaint();
}

void ReadFrame::refuseRemittance()
{
    m_screen.setTipoConfirmacao(0);
    m_screen.setCaption(QString());
    m_screen.warn("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
    rtl::Abort();
}

void ReadFrame::finish(int tipoConfirmacao, const QString &caption, bool processaEnabled)
{
    m_screen.firstRow();
    m_screen.setTipoConfirmacao(tipoConfirmacao);
    m_screen.setCaption(caption);
    m_screen.setProcessaEnabled(processaEnabled);
}

rtl::Currency requireAmount(const RecordLine &line, int from, int to)
{
    if (auto amount = line.amount(from, to))
        return *amount;
    throw common::EConvertError(QString("'%1' não é um valor numérico válido (posições %2 a %3)")
                                    .arg(line.text(from, to)).arg(from).arg(to));
}

QDate requireDate(const std::optional<QDate> &date, const QString &field)
{
    if (date)
        return *date;
    throw common::EConvertError(QString("'%1' não é uma data válida").arg(field));
}

QDate requireDate(const QString &ddmmyyyy)
{
    return requireDate(dateFromDigits(ddmmyyyy, DateOrder::DayMonthYear), ddmmyyyy);
}

int requireHeaderDigit(const RecordLine &header, int position)
{
    const QString digit = header.at(position);
    if (digit.size() != 1 || !digit.at(0).isDigit())
        throw common::EConvertError(
            QString("'%1' não é um valor inteiro válido (posição %2 do header do arquivo)")
                .arg(digit).arg(position));
    return digit.toInt();
}

QVariant optionalDate(const std::optional<QDate> &date)
{
    return date ? QVariant(*date) : QVariant();
}

std::optional<double> referenceNumber(const QString &text)
{
    QString t = RecordLine::trimBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    for (QChar ch : t)
        if (ch < '0' || ch > '9')
            return std::nullopt;
    while (t.size() > 1 && t.startsWith('0'))
        t.remove(0, 1);
    // Item keys are whole numbers a double holds exactly.
    if (t.size() > 15)
        return std::nullopt;
    return t.toDouble();
}

} // namespace quira::returns
