// The program: one window that walks through a loop one statement at a time.

#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    app.CreateForm<TForm1>();
    app.Run();
    return 0;
}
