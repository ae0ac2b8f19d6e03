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
        <location filename="../forms/application/application.cpp" line="+151"/>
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
<context>
    <name>plorex-text</name>
    <message>
        <location filename="../text/messages.h" line="+25"/>
        <source>Usage: {0} [--maximized | --minimized | -iconic] [toolkit options]
       {0} --print [--group N | --all] [--format text|tsv|csv|json]
       {0} --help
       {0} --version

Shows the percentage and the six coefficients of a group (1 to 6): in a
window, or with --print on standard output, with no window and no display.

Window:
  --maximized      start with the window maximised
  --minimized      start with the window minimised (also -iconic)

Text:
  --print          print the table on standard output
  --group N        the group to print, a whole number from 1 to 6 (default 1)
  --all            print all six groups
  --format FORMAT  text (default): the caption line, then each row&apos;s label
                     and value separated by a tab; a blank line between groups
                   tsv, csv: a header line, then one line per group: the group,
                     its percentage and the six values
                   json: an array with one object per group
  --help           print this help and exit
  --version        print the name and the version and exit

--group, --all and --format imply --print. The values are the window&apos;s, with
the decimal separator of LC_NUMERIC (JSON always has &quot;.&quot;). Texts are written
in the character set of the locale, or in UTF-8 where it has no Cyrillic.

Exit status: 0 on success, 1 when the output cannot be written, 2 for bad
arguments.
</source>
        <translation>Использование: {0} [--maximized | --minimized | -iconic] [параметры оконной системы]
       {0} --print [--group N | --all] [--format text|tsv|csv|json]
       {0} --help
       {0} --version

Показывает процент и шесть коэффициентов группы (от 1 до 6): в окне или, с
--print, на стандартном выводе, без окна и без дисплея.

Окно:
  --maximized      открыть окно развёрнутым
  --minimized      открыть окно свёрнутым (также -iconic)

Текст:
  --print          вывести таблицу на стандартный вывод
  --group N        выводимая группа, целое число от 1 до 6 (по умолчанию 1)
  --all            вывести все шесть групп
  --format FORMAT  text (по умолчанию): строка заголовка, затем метка и
                     значение каждой строки через табуляцию; пустая строка
                     между группами
                   tsv, csv: строка заголовков, затем по строке на группу:
                     группа, её процент и шесть значений
                   json: массив, по объекту на группу
  --help           вывести эту справку и выйти
  --version        вывести имя и версию и выйти

--group, --all и --format подразумевают --print. Значения те же, что в окне,
с десятичным разделителем LC_NUMERIC (в JSON всегда &quot;.&quot;). Тексты выводятся в
кодировке локали или в UTF-8, если в ней нет кириллицы.

Код возврата: 0 при успехе, 1, если вывод не удаётся записать, 2 при неверных
аргументах.
</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>unknown option &apos;{0}&apos; (the options are --print, --group N, --all, --format text|tsv|csv|json, --help and --version)</source>
        <translation>неизвестный параметр &apos;{0}&apos; (параметры: --print, --group N, --all, --format text|tsv|csv|json, --help и --version)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>unexpected argument &apos;{0}&apos; (only --group and --format take a value)</source>
        <translation>лишний аргумент &apos;{0}&apos; (значение принимают только --group и --format)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>option --group needs a group: a whole number from 1 to 6</source>
        <translation>параметру --group нужна группа: целое число от 1 до 6</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no group &apos;{0}&apos;: --group takes a whole number from 1 to 6</source>
        <translation>нет группы &apos;{0}&apos;: --group принимает целое число от 1 до 6</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>option --format needs a format: text, tsv, csv or json</source>
        <translation>параметру --format нужен формат: text, tsv, csv или json</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no format &apos;{0}&apos;: --format takes text, tsv, csv or json</source>
        <translation>нет формата &apos;{0}&apos;: --format принимает text, tsv, csv или json</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>option {0} takes no value</source>
        <translation>параметр {0} не принимает значения</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>option {0} is given more than once</source>
        <translation>параметр {0} указан больше одного раза</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>options --group and --all exclude each other: give one of them</source>
        <translation>параметры --group и --all исключают друг друга: укажите один из них</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>option {0} takes no other options</source>
        <translation>параметр {0} не сочетается с другими параметрами</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>; see &apos;{0} --help&apos;</source>
        <translation>; см. &apos;{0} --help&apos;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot write the output: {0}</source>
        <translation>не удаётся записать вывод: {0}</translation>
    </message>
    <message>
        <location filename="../window/posix/window_start.cpp" line="+25"/>
        <source>cannot open a window: the program&apos;s window library cannot be loaded: {0}</source>
        <translation>не удаётся открыть окно: не загружается библиотека окна программы: {0}</translation>
    </message>
</context>
</TS>
