// A page control: a row of tabs over a stack of tab sheets.
#pragma once

#include <QTabBar>
#include <QTabWidget>

class TTabSheet : public QWidget
{
    Q_OBJECT

public:
    explicit TTabSheet(QWidget *Parent = nullptr);
};

class TPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TPageControl(QWidget *Parent);

    void AddSheet(TTabSheet *Sheet, const QString &Caption);
    void SetActivePage(TTabSheet *Sheet);
    // The row of tabs: what takes the focus for the page control.
    QTabBar *Tabs() const { return tabBar(); }
};
