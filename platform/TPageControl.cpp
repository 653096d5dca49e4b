#include "TPageControl.h"

TTabSheet::TTabSheet(QWidget *Parent)
    : QWidget(Parent)
{
}

TPageControl::TPageControl(QWidget *Parent)
    : QTabWidget(Parent)
{
    setDocumentMode(false);
}

void TPageControl::AddSheet(TTabSheet *Sheet, const QString &Caption)
{
    addTab(Sheet, Caption);
}

TTabSheet *TPageControl::ActivePage() const
{
    return qobject_cast<TTabSheet *>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet *Sheet)
{
    setCurrentWidget(Sheet);
}
