// The page around Quindel-Versuch in the browser: loads the program into the
// canvas with Qt's loader, says what happens while it loads, when it cannot
// start, and once it has ended; the full-screen button for touch screens; the
// browser's question before leaving with unsaved measurements; the service
// worker that keeps the site for offline use. The program calls the functions
// of quindelPage (app/shell/Page.cpp).
"use strict";

// A property of the global object, where the program looks it up.
globalThis.quindelPage = (() => {
  const query = new URLSearchParams(location.search);
  // The page's own texts, before the program speaks: the language asked for
  // in the address, else the browser's first of German and English.
  const asked = (query.get("lang") || "").toLowerCase();
  const preferred = (navigator.languages || [navigator.language || "de"])
    .map((l) => l.toLowerCase().slice(0, 2))
    .find((l) => l === "de" || l === "en");
  let language = asked === "en" || asked === "de" ? asked : preferred || "de";
  const texts = {
    de: {
      loading: "Quindel-Versuch wird geladen …",
      failed: "Quindel-Versuch konnte nicht starten.",
      noWebGL: "Dieser Browser kann Quindel-Versuch nicht ausführen: Er bietet kein WebAssembly oder kein WebGL.",
      exited: "Quindel-Versuch wurde beendet.",
      restart: "Neu starten",
      licence: "Diese Browser-Ausgabe enthält Qt für WebAssembly und wird als Ganzes unter der GNU GPL 3.0 weitergegeben; der eigene Code des Programms steht unter der MIT-Lizenz. ",
      licences: "Lizenzen",
    },
    en: {
      loading: "Loading Quindel-Versuch …",
      failed: "Quindel-Versuch could not start.",
      noWebGL: "This browser cannot run Quindel-Versuch: it offers no WebAssembly or no WebGL.",
      exited: "Quindel-Versuch has ended.",
      restart: "Start again",
      licence: "This browser edition contains Qt for WebAssembly and is distributed as a whole under the GNU GPL 3.0; the program's own code is under the MIT licence. ",
      licences: "Licences",
    },
  };
  const text = (key) => texts[language][key];
  const $ = (id) => document.getElementById(id);

  let unsaved = false;
  let messageShown = false;
  let loader;

  // The log's rows that were neither copied nor saved are kept in the
  // browser's storage as they come, one entry for each open page, so that a
  // closed tab (an iPad asks no question before it closes one), a crash or a
  // flat battery loses none of them. Each page holds a lock named after its
  // entry while it lives; an entry whose lock nobody holds was left by a page
  // that is gone, and its rows are offered back at the next start.
  // A reload keeps the tab's entry (the tab's session storage keeps its
  // name): what the page before it left is this page's leftover, even while
  // the page before still lets go of its lock.
  const tabKey = "quindel-tab";
  let tab = null;
  try {
    tab = sessionStorage.getItem(tabKey);
  } catch (e) {
    // No session storage: a new name.
  }
  const reloaded = !!tab;
  if (!tab) {
    tab = self.crypto && crypto.randomUUID ? crypto.randomUUID()
      : Date.now().toString(36) + Math.random().toString(36).slice(2);
    try {
      sessionStorage.setItem(tabKey, tab);
    } catch (e) {
      // The name lasts as long as this page.
    }
  }
  const rowsPrefix = "quindel-rows-";
  const lockPrefix = "quindel-page-";
  let leftovers = [];

  async function findLeftovers() {
    if (!self.localStorage) return;
    const own = rowsPrefix + tab;
    if (reloaded && localStorage.getItem(own) !== null) {
      leftovers.push({ key: own, rows: localStorage.getItem(own) });
    }
    if (!navigator.locks) return;
    navigator.locks.request(lockPrefix + tab, () => new Promise(() => {})).catch(() => {});
    const held = new Set(((await navigator.locks.query()).held || []).map((l) => l.name));
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key && key !== own && key.startsWith(rowsPrefix) &&
          !held.has(lockPrefix + key.slice(rowsPrefix.length))) {
        leftovers.push({ key, rows: localStorage.getItem(key) });
      }
    }
  }

  function keepRows(rows) {
    try {
      if (rows) localStorage.setItem(rowsPrefix + tab, rows);
      else localStorage.removeItem(rowsPrefix + tab);
    } catch (e) {
      // No storage (a private window, or full): the leave question remains.
    }
  }

  function showPanel(status) {
    $("screen").hidden = true;
    $("fullscreen").hidden = true;
    $("panel").hidden = false;
    $("status").textContent = status;
  }

  function writeLicence() {
    const licence = $("licence");
    licence.textContent = text("licence");
    const link = document.createElement("a");
    link.href = "licenses.html";
    link.textContent = text("licences");
    licence.appendChild(link);
  }

  function fullScreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  // A page already shown on the whole screen (installed to the home screen,
  // or in the browser's full screen) needs no button; nor does a browser
  // without the Fullscreen API (an iPhone's).
  function updateFullScreenButton() {
    const possible = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    const standalone = matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches;
    $("fullscreen").hidden = !possible || standalone || !!fullScreenElement() || $("screen").hidden;
  }

  function toggleFullScreen() {
    const root = document.documentElement;
    if (fullScreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (request) {
        const done = request.call(root, { navigationUI: "hide" });
        if (done && done.catch) done.catch(() => {});
      }
    }
  }

  function start() {
    document.documentElement.lang = language;
    showPanel(text("loading"));
    writeLicence();
    $("restart").textContent = text("restart");
    $("restart").addEventListener("click", () => location.reload());
    $("fullscreen").addEventListener("click", () => {
      toggleFullScreen();
      $("screen").focus();
    });
    document.addEventListener("fullscreenchange", updateFullScreenButton);
    document.addEventListener("webkitfullscreenchange", updateFullScreenButton);
    // Leaving the page (closing the tab, reloading, another address) while
    // the log holds measurements neither copied nor saved: the browser asks.
    addEventListener("beforeunload", (event) => {
      if (!unsaved) return undefined;
      event.preventDefault();
      event.returnValue = "";
      return "";
    });
    if ("serviceWorker" in navigator && location.protocol !== "file:") {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    }

    const screen = $("screen");
    // Keyboard and clipboard events reach the canvas only when it can hold
    // the focus and is editable; no caret and no focus frame show.
    screen.tabIndex = 0;
    screen.contentEditable = true;
    screen.style.outline = "0px solid transparent";
    screen.style.caretColor = "transparent";
    screen.style.cursor = "default";
    loader = QtLoader({
      canvasElements: [screen],
      showLoader: () => showPanel(text("loading")),
      showError: (error) => {
        if (!messageShown) showPanel(loader && !loader.canLoadQt ? text("noWebGL") : text("failed") + " " + (error || ""));
      },
      showExit: () => {
        unsaved = false;
        // A message the program left (the help, or why the address's
        // options cannot be used) says more than an exit code.
        if (messageShown) return;
        let status = loader.crashed ? text("failed") : text("exited");
        if (loader.exitText) status += " (" + loader.exitText + ")";
        showPanel(status);
        $("restart").hidden = false;
      },
      showCanvas: () => {
        $("panel").hidden = true;
        screen.hidden = false;
        updateFullScreenButton();
        screen.focus();
      },
    });
    findLeftovers().catch(() => {}).then(() => loader.loadEmscriptenModule("quindel"));
  }

  return {
    start,
    toggleFullScreen,
    // The program's language, once it has chosen it.
    setLanguage(code) {
      if (!texts[code]) return;
      language = code;
      document.documentElement.lang = code;
      writeLicence();
      $("restart").textContent = text("restart");
    },
    setFullScreenLabel(label) {
      $("fullscreen").title = label;
      $("fullscreen").setAttribute("aria-label", label);
    },
    askBeforeLeaving(on) {
      unsaved = !!on;
    },
    keepRows,
    // The rows pages that are gone left, as the program keeps them.
    leftoverRows: () => JSON.stringify(leftovers.map((l) => l.rows)),
    discardLeftovers() {
      for (const l of leftovers) localStorage.removeItem(l.key);
      leftovers = [];
    },
    showMessage(message) {
      messageShown = true;
      showPanel("");
      $("message").textContent += message;
    },
    showEnded(status, restartLabel) {
      unsaved = false;
      showPanel(status);
      $("restart").textContent = restartLabel;
      $("restart").hidden = false;
      $("restart").focus();
    },
    // For the tests in a real browser (tools/web/): the running program's
    // Emscripten module.
    module: () => loader && loader.module(),
    get unsaved() {
      return unsaved;
    },
  };
})();
