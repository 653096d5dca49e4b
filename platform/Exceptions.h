// Errors the toolkit layer raises; the application object shows them.
#pragma once

#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &Message)
        : std::runtime_error(Message.toStdString())
    {
    }

    QString Message() const { return QString::fromStdString(what()); }
};

class EOutOfResources : public Exception
{
public:
    using Exception::Exception;
};
