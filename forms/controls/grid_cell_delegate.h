// Paints and edits the cells of a string grid. It works from what the view
// hands it, as the toolkit's own delegates do: a cell that takes no selection
// is a fixed one (the index's flags), the focus and the selection come in the
// style option's state, and Tab and Backtab in the editor ask the view to
// move on to the next or previous item (the grid leaves itself for the next
// control).
#pragma once

#include <QStyledItemDelegate>

namespace forms {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridCellDelegate(QObject* parent);

    // Fixed cells in the button face with raised edges, value cells in the
    // window colour; each text on one line, 2 pixels in from the top left.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The editor covers the cell and draws its text where the cell draws it,
    // so that the text does not move when editing starts.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // Escape keeps what was typed; Tab and Backtab keep it too and move on.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void Finish(QWidget* editor, EndEditHint hint);
};

}  // namespace forms
