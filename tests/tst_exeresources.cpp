// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The program file's icon, version and licences, read back from velkaro.exe by Windows.
#include <QFile>
#include <QTest>

#include <windows.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

#pragma pack(push, 2)
// An icon group as the resource compiler stores it.
struct IconGroupEntry
{
    BYTE width; // 0 stands for 256
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
struct IconGroup
{
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

const wchar_t *const Exe = L"" VELKARO_EXE;
// The icon's name in the resource script; Windows shows the first icon group.
const wchar_t *const IconName = L"IDI_ICON1";

} // namespace

class TestExeResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void versionNumbers();
    void versionStrings_data();
    void versionStrings();
    void iconHasBothSizes();
    void licencesAreInside_data();
    void licencesAreInside();

private:
    QByteArray m_versionInfo;
    HMODULE m_exe = nullptr;
};

void TestExeResources::initTestCase()
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(Exe, &ignored);
    QVERIFY2(size > 0, "no version resource");
    m_versionInfo.resize(size);
    QVERIFY(GetFileVersionInfoW(Exe, 0, size, m_versionInfo.data()));
    m_exe = LoadLibraryExW(Exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(m_exe);
}

void TestExeResources::cleanupTestCase()
{
    if (m_exe)
        FreeLibrary(m_exe);
}

void TestExeResources::versionNumbers()
{
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(m_versionInfo.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    QCOMPARE(fixed->dwSignature, DWORD(0xFEEF04BD));
    // 1.0.0.2
    QCOMPARE(fixed->dwFileVersionMS, DWORD(0x00010000));
    QCOMPARE(fixed->dwFileVersionLS, DWORD(0x00000002));
    QCOMPARE(fixed->dwProductVersionMS, DWORD(0x00010000));
    QCOMPARE(fixed->dwProductVersionLS, DWORD(0x00000002));
}

void TestExeResources::versionStrings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("file version") << u"FileVersion"_s << u"" VELKARO_DISPLAY_VERSION ""_s;
    QTest::newRow("product version") << u"ProductVersion"_s << u"" VELKARO_DISPLAY_VERSION ""_s;
    QTest::newRow("product name") << u"ProductName"_s << u"Velkaro"_s;
    QTest::newRow("file name") << u"OriginalFilename"_s << u"velkaro.exe"_s;
}

void TestExeResources::versionStrings()
{
    QFETCH(QString, name);
    QFETCH(QString, value);

    const QString path = u"\\StringFileInfo\\041104b0\\"_s + name;
    wchar_t *text = nullptr;
    UINT length = 0;
    QVERIFY2(VerQueryValueW(m_versionInfo.data(), reinterpret_cast<const wchar_t *>(path.utf16()),
                            reinterpret_cast<void **>(&text), &length),
             qPrintable(path));
    QCOMPARE(QString::fromWCharArray(text), value);
}

void TestExeResources::iconHasBothSizes()
{
    HRSRC found = FindResourceW(m_exe, IconName, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    QVERIFY2(found, "no icon");
    const auto *group = static_cast<const IconGroup *>(LockResource(LoadResource(m_exe, found)));
    QVERIFY(group);

    QList<int> sizes;
    for (int i = 0; i < group->count; ++i) {
        QCOMPARE(group->entries[i].width, group->entries[i].height);
        sizes << group->entries[i].width;
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 32}));
    for (const int size : {16, 32}) {
        HANDLE icon = LoadImageW(m_exe, IconName, IMAGE_ICON, size, size, 0);
        QVERIFY2(icon, qPrintable(u"no %1 × %1 image"_s.arg(size)));
        DestroyIcon(static_cast<HICON>(icon));
    }
}

void TestExeResources::licencesAreInside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");

    // name=path|name=path…, each a text the program file carries under the name it has beside it.
    const QString notices = u"" VELKARO_EMBEDDED_NOTICES ""_s;
    for (const QString &notice : notices.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype equals = notice.indexOf(u'=');
        QTest::newRow(qPrintable(notice.left(equals))) << notice.left(equals) << notice.mid(equals + 1);
    }
    if (notices.isEmpty())
        QTest::newRow("beside the program") << QString() << QString();
}

void TestExeResources::licencesAreInside()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    if (name.isEmpty())
        QSKIP("a program built against a shared Qt carries its licences beside it only");

    HRSRC found = FindResourceW(m_exe, reinterpret_cast<const wchar_t *>(name.utf16()), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    QVERIFY2(found, qPrintable(name));
    const auto *text = static_cast<const char *>(LockResource(LoadResource(m_exe, found)));
    QVERIFY(text);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(QByteArray(text, SizeofResource(m_exe, found)), file.readAll());
}

QTEST_GUILESS_MAIN(TestExeResources)
#include "tst_exeresources.moc"
