#include "foundation/FrmSplash.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return FrmSplash::run(app);
}
