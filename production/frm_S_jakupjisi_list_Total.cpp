#include "production/frm_S_jakupjisi_list_Total.h"

namespace {
frm_S_jakupjisi_list_Total *g_instance = nullptr;
}

frm_S_jakupjisi_list_Total *frm_S_jakupjisi_list_Total::instance()
{
    if (!g_instance) g_instance = new frm_S_jakupjisi_list_Total();
    return g_instance;
}

bool frm_S_jakupjisi_list_Total::exists() { return g_instance != nullptr; }

frm_S_jakupjisi_list_Total::frm_S_jakupjisi_list_Total(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("작업지시목록"));
}

void frm_S_jakupjisi_list_Total::btnFind_Click() {}
void frm_S_jakupjisi_list_Total::lsQuery() {}
