<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>forms::DisplayDepth</name>
    <message>
        <location filename="../forms/x11/display_depth.cpp" line="+93"/>
        <source>cannot open a window: the display &quot;%1&quot; has %2-bit colour (%3), and the program draws in true colour of 15, 16, 24 or 30 bits only</source>
        <translation>не удаётся открыть окно: у дисплея «%1» %2-битный цвет (%3), а программа рисует только в режиме True Color на 15, 16, 24 или 30 бит</translation>
    </message>
</context>
<context>
    <name>forms::DisplayWatch</name>
    <message>
        <location filename="../forms/x11/display_watch.cpp" line="+26"/>
        <source>the connection to the display &quot;%1&quot; was closed: the display lacks an extension the program needs</source>
        <translation>соединение с дисплеем «%1» закрыто: у дисплея нет расширения, нужного программе</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the connection to the display &quot;%1&quot; was closed: out of memory</source>
        <translation>соединение с дисплеем «%1» закрыто: не хватает памяти</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the connection to the display &quot;%1&quot; was closed: a request was longer than the display accepts</source>
        <translation>соединение с дисплеем «%1» закрыто: запрос длиннее, чем принимает дисплей</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the connection to the display &quot;%1&quot; was lost</source>
        <translation>соединение с дисплеем «%1» потеряно</translation>
    </message>
</context>
<context>
    <name>forms::SessionConnection</name>
    <message>
        <location filename="../forms/x11/session_connection.cpp" line="+44"/>
        <source>the connection to the session manager was lost; going on without it</source>
        <translation>соединение с менеджером сеансов потеряно; работа продолжается без него</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>the session manager &quot;%1&quot; did not answer within %2 seconds; going on without session management</source>
        <translation>менеджер сеансов «%1» не ответил за %2 с; работа продолжается без управления сеансом</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>cannot connect to the session manager &quot;%1&quot; (%2); going on without session management</source>
        <translation>не удаётся подключиться к менеджеру сеансов «%1» (%2); работа продолжается без управления сеансом</translation>
    </message>
</context>
<context>
    <name>forms::TApplication</name>
    <message>
        <location filename="../forms/application/application.cpp" line="+149"/>
        <source>cannot create the window: %1</source>
        <translation>не удаётся создать окно: %1</translation>
    </message>
</context>
<context>
    <name>forms::TStringGrid</name>
    <message>
        <location filename="../forms/controls/string_grid.cpp" line="+273"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copy All</source>
        <translation>Копировать всё</translation>
    </message>
</context>
<context>
    <name>forms::ToolkitStart</name>
    <message>
        <location filename="../forms/application/toolkit_start.cpp" line="+45"/>
        <source>no display is set (DISPLAY is empty)</source>
        <translation>дисплей не задан (DISPLAY пуст)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the display &quot;%1&quot; cannot be reached</source>
        <translation>дисплей «%1» недоступен</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>the platform plugin &quot;%1&quot; failed</source>
        <translation>модуль платформы «%1» не запустился</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the platform plugin &quot;%1&quot; is not installed</source>
        <translation>модуль платформы «%1» не установлен</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the platform plugin &quot;%1&quot; is not installed (available: %2)</source>
        <translation>модуль платформы «%1» не установлен (есть: %2)</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>cannot open a window: %1</source>
        <translation>не удаётся открыть окно: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot start the window system: %1</source>
        <translation>не удаётся запустить оконную систему: %1</translation>
    </message>
</context>
</TS>
