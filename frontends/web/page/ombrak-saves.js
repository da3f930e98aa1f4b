// Saved games brought in from files and taken out of the browser, for the
// page's bar. A file is kept only under a name the game's name prompt can
// give, since the game opens NAME.osv for the NAME typed there.
'use strict';

window.ombrakSaves = (function () {
  const largestSave = 16 * 1024 * 1024;
  // The file names of the codes typed at the prompt above the ASCII ones:
  // 127 to 254 as their glyphs, 255 as a no-break space.
  const typedAboveAscii = new Set(
    '\u2302\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4' +
    '\u00C5\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00A2\u00A3\u00A5\u20A7' +
    '\u0192\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u2310\u00AC\u00BD\u00BC\u00A1\u00AB' +
    '\u00BB\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255D\u255C\u255B' +
    '\u2510\u2514\u2534\u252C\u251C\u2500\u253C\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C' +
    '\u2567\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590' +
    '\u2580\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5' +
    '\u2229\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u2219\u00B7\u221A\u207F\u00B2\u25A0',
  );
  typedAboveAscii.add('\u00A0');
  const longestLine = 255;

  function typeable(character) {
    return (character >= ' ' && character <= '~') || typedAboveAscii.has(character);
  }

  // The prompt takes one field of a line of at most 255 typed characters: as
  // typed, when it holds no comma and neither starts with a quote nor starts
  // or ends with a blank; else only inside quotes, which it cannot hold.
  function promptCanGive(name) {
    const characters = [...name];
    if (characters.length === 0 || !characters.every(typeable)) return false;
    const plain = !name.includes(',') && !name.startsWith('"') && !name.startsWith(' ') && !name.endsWith(' ');
    if (plain && characters.length <= longestLine) return true;
    return !name.includes('"') && characters.length + 2 <= longestLine;
  }

  // Control characters shown as themselves would break the note.
  function shown(name) {
    return name.replace(/[\u0000-\u001f\u007f-\u009f]/g, '\uFFFD');
  }

  function storedName(name) { return name.slice(0, -4) + '.osv'; }

  // page: { files, isSaveName, listSaves, showNote, storageTrouble, ask }.
  async function load(file, page) {
    if (!page.isSaveName(file.name)) {
      page.showNote('A saved game is a file NAME.osv');
      return;
    }
    const character = file.name.slice(0, -4);
    if (!promptCanGive(character)) {
      page.showNote('No character can be named "' + shown(character) + '", so the game could not load it');
      return;
    }
    if (file.size === 0) {
      page.showNote(file.name + ' is empty: it holds no saved game');
      return;
    }
    if (file.size > largestSave) {
      page.showNote(file.name + ' is too large to be a saved game');
      return;
    }
    // The game asks for NAME and opens NAME.osv, so the ending is written as it spells it.
    const name = storedName(file.name);
    if (page.files.list().includes(name) &&
        !page.ask('This browser already keeps a saved game of ' + character + '. Replace it with the file?')) {
      page.showNote('The saved game of ' + character + ' is kept as it was');
      return;
    }
    page.files.write(name, new Uint8Array(await file.arrayBuffer()));
    const trouble = await page.files.store();
    if (trouble) page.storageTrouble(trouble);
    page.listSaves();
    page.showNote('Saved game ' + character + ' is ready to load');
  }

  async function remove(name, page) {
    if (!name) return;
    const character = name.slice(0, -4);
    if (!page.ask('Delete the saved game of ' + character + ' from this browser? It cannot be undone.')) return;
    page.files.remove(name);
    const trouble = await page.files.store();
    if (trouble) page.storageTrouble(trouble);
    page.listSaves();
    page.showNote('The saved game of ' + character + ' is deleted');
  }

  return { load, remove, promptCanGive };
})();
