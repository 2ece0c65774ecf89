// What the benchmarks put in a page before its scripts run (page.evaluateOnNewDocument: each function
// is sent as its text, so it may use nothing from this module).

// Notes in window.__states the moment boot.js first moves window.pictavo.state to each value
// ('running' is set just before the game's main), against the navigation's start.
export function noteStates() {
  window.__states = {};
  Object.defineProperty(window, 'pictavo', {
    configurable: true,
    get() { return undefined; },
    set(hooks) {
      let state = hooks.state;
      Object.defineProperty(hooks, 'state', {
        enumerable: true, configurable: true, get: () => state,
        set: (value) => { state = value; window.__states[value] ??= performance.now(); },
      });
      Object.defineProperty(window, 'pictavo', { value: hooks, writable: true, configurable: true });
    },
  });
}
