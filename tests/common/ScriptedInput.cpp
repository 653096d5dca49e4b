#include "ScriptedInput.h"

#include "InputQuery.h"

ScriptedInput::ScriptedInput(QList<Answer> Answers)
    : FAnswers(std::move(Answers))
{
    SetInputQueryHook([this](const QString &Caption, const QString &Prompt, QString &Value) {
        Prefills << Value;
        Captions << Caption;
        Prompts << Prompt;
        if (FAnswers.isEmpty()) {
            Exhausted = true;
            Value = QStringLiteral("0");
            return true;
        }
        const Answer answer = FAnswers.takeFirst();
        if (answer.Before)
            answer.Before();
        if (answer.Ok)
            Value = answer.Text;
        return answer.Ok;
    });
}

ScriptedInput::~ScriptedInput()
{
    SetInputQueryHook({});
}
