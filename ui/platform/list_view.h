#pragma once

#include <QColor>
#include <QString>
#include <QTableWidget>

namespace shtormal::win {

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

constexpr unsigned LVS_EX_GRIDLINES = 0x01;
constexpr unsigned LVS_EX_FULLROWSELECT = 0x20;

constexpr unsigned LVIS_FOCUSED = 0x01;
constexpr unsigned LVIS_SELECTED = 0x02;

// A list view in report mode: a header of columns over rows of text cells,
// no row header, nothing editable.  Without full-row selection only the
// first cell of a row can be selected, as in the platform's list.
class ListView : public QTableWidget {
    Q_OBJECT

public:
    ListView(QWidget* parent, bool headerButtons);

    // Width of text in the list's font, in pixels.
    int GetStringWidth(const QString& text) const;
    int InsertColumn(int column, const QString& title, int width, int format);
    void SetExtendedStyle(unsigned style);
    unsigned GetExtendedStyle() const { return extendedStyle_; }
    // Inserts a row whose first cell is text; returns its index.
    int InsertItem(int row, const QString& text);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    void SetTextColor(const QColor& colour);
    QColor GetTextColor() const;
    // Sets the bits of mask to those of state; clearing is not needed here.
    void SetItemState(int row, unsigned state, unsigned mask);
    unsigned GetItemState(int row, unsigned mask) const;

private:
    QTableWidgetItem* MakeCell(int column, const QString& text) const;
    void UpdateSelectability();

    unsigned extendedStyle_ = 0;
};

}  // namespace shtormal::win
