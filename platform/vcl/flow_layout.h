#pragma once
// A row of controls that wraps onto further lines when its screen is too narrow for it,
// instead of drawing them over one another. A control added with stretch takes what is
// left of its line (a search box keeps its width and grows with the screen).

#include <QLayout>
#include <QList>

namespace vcl {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int horizontalSpacing = 6, int verticalSpacing = 4);
    ~FlowLayout() override;

    void addWidget(QWidget *widget, bool stretch = false);

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Item {
        QLayoutItem *item;
        bool stretch;
    };
    int arrange(const QRect &rect, bool apply) const;
    QList<Item> m_items;
    int m_hSpace;
    int m_vSpace;
};

} // namespace vcl
