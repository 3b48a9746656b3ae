#pragma once

#include <QString>
#include <QStringList>

class DeviceClass;
class ParamClass;

// The folder tree of template files ("templates/<type>/<name>.xml" below the working directory)
// and the parameter look-up that the template windows share.
class TemplateFiles
{
public:
    static QString rootPath();
    // A typed type or name usable as one folder or file name inside the tree: not empty, no
    // separator, drive colon or control character, not "." or "..".
    static bool isPlainName(const QString& name);
    // "templates/<type>", "templates/<type>/<name>.xml"; empty when a name is not plain.
    static QString typePath(const QString& type);
    static QString templatePath(const QString& type, const QString& name);
    // Whether an existing path (or the part of it that exists) stays inside the tree without
    // passing through a link.
    static bool staysInside(const QString& path);

    // Subfolders of the tree, sorted; base names of the files of a type folder, sorted.
    static QStringList typeList();
    static QStringList nameList(const QString& type);

    // Removes the folder and what it holds; links are removed, never followed. Refuses (false)
    // a folder that is not strictly inside the tree.
    static bool removeTree(const QString& path);

    // A parameter of the class by name: by key, then the aliases in class order, then the
    // references. Null when the class or the name is unknown.
    static ParamClass* findParamClass(const DeviceClass* cls, const QString& name);
    static ParamClass* findParamClass(const QString& className, const QString& name);
    // The array record keyed "<name>[]", null when the class has none.
    static ParamClass* arrayClass(const QString& className, const QString& name);
    static DeviceClass* deviceClass(const QString& className);

private:
    static bool removeEntries(const QString& path);
};
