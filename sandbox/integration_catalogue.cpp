/*
 * Answers from the integration tables, building JSON objects whose members stay in the order the
 * queries return them.
 */
#include "integration_catalogue.h"

#include "database.h"
#include "request_error.h"

IntegrationCatalogue::IntegrationCatalogue(const Database& database) : db(database) {}

Json IntegrationCatalogue::systems() const
{
    QSqlQuery found = db.run(QStringLiteral("SELECT name FROM integration ORDER BY position, id"));
    // Made an array up front so that an empty table gives [] and not null.
    Json names = Json::array();
    while (found.next())
        names.push_back(utf8(found.value(0).toString()));
    Json data = Json::object();
    data["systems"] = names;
    return data;
}

Json IntegrationCatalogue::values(const QString& systemName) const
{
    // An unknown name is a 404, while a known system without values falls through to an empty
    // object.
    const auto row = db.scalar(QStringLiteral("SELECT id FROM integration WHERE name = ?"), {systemName});
    if (!row)
        throw RequestError(404,
                           QStringLiteral("The rewards service does not work with the point-of-sale system "
                                          "\"%1\".")
                               .arg(systemName));
    QSqlQuery found =
        db.run(QStringLiteral("SELECT name, value FROM integration_value WHERE integration_id = ? "
                              "ORDER BY position"),
               {*row});
    Json data = Json::object();
    // A name that occurs twice keeps its first place and takes the later value.
    while (found.next())
        data[utf8(found.value(0).toString())] = utf8(found.value(1).toString());
    return data;
}
