// A shared library without a plug-in entry.
extern "C" int vexo_testproto_not_a_plugin()
{
    return 42;
}
