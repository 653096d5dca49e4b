// A multi-line text field whose content is a list of lines, laid out a line
// of the font's classic cell height apart with the baseline where the
// classic toolkit puts it.
#pragma once

#include <QTextEdit>
#include <QStringList>

class TMemo;

// The memo's line list. Lines count from 0; an empty memo has no lines.
class TMemoLines
{
public:
    explicit TMemoLines(TMemo &Memo)
        : FMemo(Memo)
    {
    }

    int Count() const { return static_cast<int>(FLines.size()); }
    QString operator[](int Index) const { return FLines.value(Index); }
    void Clear();
    // Appends a line after the last one and scrolls it into view.
    void Add(const QString &Line);
    // Replaces the text of line Index in place; an index outside the list
    // changes nothing.
    void Put(int Index, const QString &Line);
    void SetText(const QStringList &Lines);
    const QStringList &Strings() const { return FLines; }

private:
    void Changed();

    TMemo &FMemo;
    QStringList FLines;
};

enum class TScrollStyle { None, Horizontal, Vertical, Both };

class TMemo : public QTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *Parent);

    TMemoLines &Lines() { return FLines; }
    const TMemoLines &Lines() const { return FLines; }

    void SetScrollBars(TScrollStyle Value);
    void SetWordWrap(bool Value);
    void SetColor(const QColor &Value);
    void SetFontColor(const QColor &Value);

protected:
    void changeEvent(QEvent *Event) override;

private:
    friend class TMemoLines;
    void SetLines(const QStringList &Lines);
    void ApplyLineMetrics();

    TMemoLines FLines{*this};
};
