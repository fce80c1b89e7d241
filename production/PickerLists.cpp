#include "production/PickerLists.h"

#include "production/LikeSearch.h"

namespace PickerLists {

SqlStatement employees(const QString &name, const QString &employeeNo)
{
    const QString n = name.trimmed();
    const QString no = employeeNo.trimmed();
    SqlStatement st;
    st.line(QStringLiteral("SELECT idx, employee_no, employee_name"));
    st.line(QStringLiteral("  FROM B_EMPLOYEE"));
    st.line(QStringLiteral(" WHERE 1 = 1"));
    if (!n.isEmpty())
        st.line(QStringLiteral("   AND ") + LikeSearch::condition(QStringLiteral("employee_name")),
                {LikeSearch::containsPattern(n)});
    if (!no.isEmpty())
        st.line(QStringLiteral("   AND ") + LikeSearch::condition(QStringLiteral("employee_no")),
                {LikeSearch::containsPattern(no)});
    st.line(QStringLiteral(" ORDER BY employee_name"));
    return st;
}

SqlStatement semiFinishedProducts(const QString &pumbun)
{
    const QString p = pumbun.trimmed();
    SqlStatement st;
    st.line(QStringLiteral("SELECT product_code, type, pumbun, standard, unit_code"));
    st.line(QStringLiteral("  FROM B_PRODUCT_MASTER"));
    st.line(QStringLiteral(" WHERE type = ?"), {QStringLiteral("반제품")});
    st.line(QStringLiteral("   AND COALESCE(process_code, '') = ''"));
    if (!p.isEmpty())
        st.line(QStringLiteral("   AND ") + LikeSearch::condition(QStringLiteral("pumbun")),
                {LikeSearch::containsPattern(p)});
    st.line(QStringLiteral(" ORDER BY pumbun"));
    return st;
}

} // namespace PickerLists
