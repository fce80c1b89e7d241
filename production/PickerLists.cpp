/*
 * Builds the list reads of the two pickers: a fixed select, then one contains-match line for each
 * typed text that is not empty, its pattern bound as a value through LikeSearch, then a fixed
 * order.
 */
#include "production/PickerLists.h"

#include "production/LikeSearch.h"

namespace PickerLists {

SqlStatement employees(const QString &name, const QString &employeeNo)
{
    // As typed: a box of blanks looks for blanks.
    SqlStatement st;
    st.line(QStringLiteral("SELECT idx, employee_no, employee_name"));
    st.line(QStringLiteral("  FROM B_EMPLOYEE"));
    // The always-true condition lets each optional narrowing line start with AND, whether or not
    // another one came before it.
    st.line(QStringLiteral(" WHERE 1 = 1"));
    // Only an empty text is skipped, so an untouched box lists every employee.
    if (!name.isEmpty())
        st.line(QStringLiteral("   AND ") + LikeSearch::condition(QStringLiteral("employee_name")),
                {LikeSearch::containsPattern(name)});
    if (!employeeNo.isEmpty())
        st.line(QStringLiteral("   AND ") + LikeSearch::condition(QStringLiteral("employee_no")),
                {LikeSearch::containsPattern(employeeNo)});
    st.line(QStringLiteral(" ORDER BY employee_name"));
    return st;
}

SqlStatement semiFinishedProducts(const QString &pumbun)
{
    SqlStatement st;
    st.line(QStringLiteral("SELECT product_code, type, pumbun, standard, unit_code"));
    st.line(QStringLiteral("  FROM B_PRODUCT_MASTER"));
    // The kind is bound as a value rather than written into the text.
    st.line(QStringLiteral(" WHERE type = ?"), {QStringLiteral("반제품")});
    // COALESCE treats a NULL process code like an empty one, so products with either are listed.
    st.line(QStringLiteral("   AND COALESCE(process_code, '') = ''"));
    if (!pumbun.isEmpty())
        st.line(QStringLiteral("   AND ") + LikeSearch::condition(QStringLiteral("pumbun")),
                {LikeSearch::containsPattern(pumbun)});
    st.line(QStringLiteral(" ORDER BY pumbun"));
    return st;
}

} // namespace PickerLists
