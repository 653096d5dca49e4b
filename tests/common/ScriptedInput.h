// Answers the input dialog in place of a person, from a list of answers.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>

struct Answer
{
    bool Ok = false;
    QString Text;
    // Runs when the dialog is "shown", before it is answered.
    std::function<void()> Before;
};

inline Answer Ok(const QString &Text) { return {true, Text, {}}; }
inline Answer Ok(const char *Text) { return {true, QString::fromUtf8(Text), {}}; }
inline Answer Cancel() { return {false, {}, {}}; }

Q_DECLARE_METATYPE(Answer)

class ScriptedInput
{
public:
    explicit ScriptedInput(QList<Answer> Answers = {});
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput &) = delete;
    ScriptedInput &operator=(const ScriptedInput &) = delete;

    void Append(const QList<Answer> &Answers) { FAnswers += Answers; }

    // The text each dialog opened with, in order.
    QStringList Prefills;
    QStringList Captions;
    QStringList Prompts;
    // True once the dialog was shown with no answer left: a run that asks
    // more often than the test expected. It was then answered with "0" so
    // that the run can never spin.
    bool Exhausted = false;

    int Remaining() const { return static_cast<int>(FAnswers.size()); }

private:
    QList<Answer> FAnswers;
};
