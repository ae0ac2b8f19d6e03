// A one-line edit for a text of any length.
//
// The toolkit's edit lays its whole text out and draws it at every change
// and every blink of the cursor, and keeps one undo step per character that
// an edit puts in or takes out: a pasted text of tens of megabytes costs
// gigabytes and a whole processor while it is there. Past a length that
// nobody reads in a one-line field, this edit lays out nothing: it draws the
// characters around its cursor itself, moves, selects, deletes and copies
// over the whole text, and puts in or takes out a long piece in one
// replacement. The edit keeps one undo step per character it puts in or
// takes out, which long texts would pile up without bound: every change to
// or from a text longer than kLongPiece starts the undo history afresh.
// Memory the text held is given back when it goes.
#pragma once

#include <QLineEdit>

namespace forms {

class TLongTextEdit : public QLineEdit {
public:
    // Texts longer than this are not laid out.
    static constexpr qsizetype kLaidOutLength = 10'000;
    // Longer pieces are put in and taken out in one replacement, and a change
    // to or from a longer text leaves no undo history.
    static constexpr qsizetype kLongPiece = 1024;

    explicit TLongTextEdit(QWidget* parent = nullptr);

    // True while the text is too long to be laid out.
    bool Abridged() const { return echoMode() == QLineEdit::NoEcho; }

    // Replaces the selection (or puts the text in at the cursor), as typing
    // or pasting does; the cursor ends after the text.
    void InsertText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Sets the text whole, the edit prepared for its length first.
    void Replace(const QString& text, int cursor);
    void FitLength(qsizetype length);
    void MoveCursorBy(int steps, bool select);
    bool MoveOrDelete(const QKeyEvent& event);
    void ReplaceSelection(const QString& text);
    // Empties the undo history, keeping text, cursor and selection.
    void ForgetUndo();

    bool wasAbridged_ = false;
    qsizetype length_ = 0;  // of the text after the last change
};

}  // namespace forms
