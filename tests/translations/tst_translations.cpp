// The translations are complete. lupdate collects the texts of the sources
// into a copy of each .ts file, as `update_translations` would: every text
// must come out translated, none may have gone from the sources, and each
// translation keeps the place markers (%1) and the blanks around the text
// that the program relies on. A new tr() text without its translation fails
// here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Sorting lets a translation reorder its markers: "%2 of %1" and "%1 of %2" both give %1, %2.
// Repeats are kept, so "%1 %1" does not match "%1".
QStringList PlaceMarkers(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%[0-9]+"));
    QStringList found;
    for (const auto& match : marker.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

QString Leading(const QString& text) {
    int n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.left(n);
}

// Counts blanks back from the last character; the size check ends the loop on an empty or
// all-blank text, which comes back whole, as it does from Leading().
QString Trailing(const QString& text) {
    int n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n).isSpace())
        ++n;
    return text.right(n);
}

struct Message {
    QString context, source, translation, type;
};

// An unreadable or malformed file gives an empty list, which complete() rejects by its minimum
// message count.
QList<Message> ReadMessages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting afresh with the current context keeps the previous message's source and
            // type from carrying over.
            m = Message{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            m.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read first, because readElementText() moves the reader on to
            // the closing tag.
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural translations hold their forms in child elements; the default mode would raise
            // an error on these, while this one joins their texts.
            m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages << m;
        }
    }
    if (xml.hasError())
        return {};
    return messages;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void complete_data() {
        QTest::addColumn<QString>("ts");
        const QDir dir(QStringLiteral(QUINDEL_TS_DIR));
        const QStringList files = dir.entryList({QStringLiteral("*.ts")}, QDir::Files);
        // Fails when the directory holds no .ts file, so that complete() cannot go by without
        // data.
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << dir.filePath(file);
    }

    void complete() {
        QFETCH(QString, ts);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString copy = work.filePath(QFileInfo(ts).fileName());
        QVERIFY(QFile::copy(ts, copy));
        // The copy takes over the permissions of the original, and lupdate must be able to write
        // to it even if that is read-only.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // The "@" makes lupdate read the source paths from a list file.
        lupdate.start(
            QStringLiteral(QUINDEL_LUPDATE),
            {QStringLiteral("@" QUINDEL_TRANSLATED_SOURCES), QStringLiteral("-ts"), copy});
        // Also false when lupdate cannot be started, not just after two minutes.
        QVERIFY(lupdate.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(lupdate.readAll());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 qPrintable(output));

        const QList<Message> messages = ReadMessages(copy);
        QVERIFY2(messages.size() >= 50, qPrintable(output));
        QStringList faults;
        for (const Message& m : messages) {
            // The two-argument arg() fills both places in one pass, so a "%1" or "%2" within the
            // source text stays as it is.
            const QString where = QStringLiteral("%1 \"%2\"").arg(m.context, m.source);
            // The type is tested before the text, so an untranslated entry is reported as such and
            // not as empty. Each message adds at most one fault, and the list shows all of them in
            // one run.
            if (m.type == QLatin1String("unfinished"))
                faults << where + QStringLiteral(": not translated yet");
            else if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                faults << where + QStringLiteral(": no longer in the sources");
            else if (m.translation.isEmpty())
                faults << where + QStringLiteral(": empty translation");
            else if (PlaceMarkers(m.translation) != PlaceMarkers(m.source))
                faults << where +
                              QStringLiteral(": place markers differ in \"%1\"").arg(m.translation);
            else if (Leading(m.translation) != Leading(m.source) ||
                     Trailing(m.translation) != Trailing(m.source))
                faults << where + QStringLiteral(": blanks around the text differ in \"%1\"")
                                      .arg(m.translation);
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(QLatin1Char('\n')) +
                            QStringLiteral("\n(update with `cmake --build <build> --target "
                                           "update_translations`, then translate)")));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
