#pragma once
// Edit box for one number. Focused, it shows the number plainly with a fixed count of
// decimals and takes only keys that leave a number; unfocused, it paints the number
// formatted (thousands separators when wanted) without changing its text. Leaving it
// checks the range [MinValue, MaxValue] unless both are 0.

#include "platform/vcl/event.h"

#include <QLineEdit>

namespace vcl {

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(const QString &name = {}, QWidget *parent = nullptr);
    ~TNumEdit() override;

    double Value() const;
    void setValue(double value);
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    double MinValue = 0;
    double MaxValue = 0;
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignmentStyle(Qt::Alignment alignment);

    // Called when the box is left with a value out of range; a beep when unset.
    NotifyEvent OnOutOfRange;

    // Reads a text as the box does: its digits and first decimal separator, negative
    // when it starts with "-".
    static double parse(const QString &text);
    // The text shown while unfocused.
    QString displayText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rangeCheck();
    void selectAllIfFocused();
    bool allSelected() const;
    bool replaceLoneZero(QChar digit);
    int m_decimals = 2;
    bool m_showSeparator = true;
};

} // namespace vcl
